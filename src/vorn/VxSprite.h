#pragma once
// The engine's drawable object: a moving box that shows a graphic from the
// bitmap cache, cut into frames, animated by its own controller and drawn as
// one tile quad per camera.
//
// A sprite owns no pixels for display: it holds a counted reference to one
// cache entry and a region that says how that entry's bitmap is cut into
// frames; frames and their tile ids are shared by every sprite on the same
// graphic and region. Only the frame pixels (pixel tests, stamping) are its own.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/BlendMode.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Dynamic.h"
#include "vorn/VxObject.h"
#include "vorn/math/VxPoint.h"

namespace vorn::animation {
class VxAnimationController;
}
namespace vorn::system::layer {
class DrawStackItem;
class Region;
}
namespace vorn::system::layer::frames {
class VxFrame;
class VxSpriteFrames;
}  // namespace vorn::system::layer::frames
namespace vorn::util::loaders {
class CachedGraphics;
}

namespace vorn {

class VxSprite : public VxObject {
  VORN_CLASS()
 public:
  using BitmapData = platform::display::BitmapData;
  using BlendMode = platform::display::BlendMode;
  using VxFrame = system::layer::frames::VxFrame;
  using VxSpriteFrames = system::layer::frames::VxSpriteFrames;
  using Region = system::layer::Region;
  using CachedGraphics = util::loaders::CachedGraphics;
  using VxAnimationController = animation::VxAnimationController;

  runtime::Ref<VxAnimationController> animation;
  runtime::Ref<BitmapData> framePixels;
  bool antialiasing = false;
  bool dirty = true;
  bool isColored = false;
  int32_t frameWidth = 0;
  int32_t frameHeight = 0;
  int32_t frames = 0;
  runtime::Ref<Region> region;
  runtime::Ref<VxSpriteFrames> framesData;
  double bakedRotationAngle = 0;
  runtime::Ref<math::VxPoint> origin;
  runtime::Ref<math::VxPoint> offset;
  runtime::Ref<math::VxPoint> scale;
  std::optional<platform::geom::ColorTransform> colorTransform;  // made when first needed
  bool useColorTransform = false;

  // graphic: anything the bitmap cache accepts (asset key, image class,
  // bitmap, cache entry, texture region); null loads nothing.
  void init(double x = 0, double y = 0, const runtime::Dynamic& graphic = nullptr);

  void destroy() override;
  void update() override;
  void draw() override;
  void initVars() override;
  bool isOnScreen(runtime::Ref<VxCamera> camera = nullptr) override;
  double set_angle(double value) override;

  virtual runtime::Ref<VxSprite> clone(runtime::Ref<VxSprite> target = nullptr);
  virtual runtime::Ref<VxSprite> loadGraphicFromSprite(const runtime::Ref<VxSprite>& source);
  virtual runtime::Ref<VxSprite> loadGraphic(const runtime::Dynamic& graphic, bool isStrip = false,
                                             int32_t cellWidth = 0, int32_t cellHeight = 0, bool unique = false,
                                             const std::optional<std::string>& key = std::nullopt);
  // Null when no cache key can be formed for the graphic.
  virtual runtime::Ref<VxSprite> loadRotatedGraphic(const runtime::Dynamic& graphic, int32_t rotationCount = 16,
                                                    int32_t stripFrame = -1, bool smooth = false,
                                                    bool padded = false,
                                                    const std::optional<std::string>& key = std::nullopt);
  // Null for anything but an atlas entry or atlas data.
  virtual runtime::Ref<VxSprite> loadGraphicFromTexture(const runtime::Dynamic& atlas, bool unique = false,
                                                        const std::optional<std::string>& startFrame = std::nullopt);
  virtual runtime::Ref<VxSprite> loadRotatedGraphicFromTexture(const runtime::Dynamic& atlas,
                                                               const std::string& frameLabel,
                                                               int32_t rotationCount = 16, bool smooth = false,
                                                               bool padded = false);
  virtual runtime::Ref<VxSprite> makeGraphic(int32_t graphicWidth, int32_t graphicHeight,
                                             uint32_t fill = 0xFFFFFFFFu, bool unique = false,
                                             const std::optional<std::string>& key = std::nullopt);
  // Called at the end of every loader; for subclasses.
  virtual void graphicLoaded();
  virtual void resetSize();
  virtual void resetFrameSize();
  virtual void resetSizeFromFrame();
  virtual void setGraphicSize(int32_t targetWidth = 0, int32_t targetHeight = 0);
  virtual void updateHitbox();
  virtual void resetHelpers();
  virtual void stamp(const runtime::Ref<VxSprite>& source, int32_t destX = 0, int32_t destY = 0);
  virtual void drawFrame(bool redraw = false);
  virtual void centerOffsets(bool dedaPosition = false);
  virtual void centerOrigin();
  // The points belong to the caller; null unless collecting.
  virtual runtime::Ref<std::vector<runtime::Ref<math::VxPoint>>> replaceColor(uint32_t oldColor, uint32_t newColor,
                                                                             bool collectPositions = false);
  virtual void setColorTransform(double redMul = 1, double greenMul = 1, double blueMul = 1, double alphaMul = 1,
                                 double redAdd = 0, double greenAdd = 0, double blueAdd = 0, double alphaAdd = 0);
  virtual void updateColorTransform();
  virtual bool pixelsOverlapPoint(const runtime::Ref<math::VxPoint>& point, int32_t alphaThreshold = 0xFF,
                                  runtime::Ref<VxCamera> camera = nullptr);
  virtual void calcFrame(bool buildPixels = false);
  virtual void updateFrameData();
  virtual runtime::Ref<BitmapData> getVxFrameBitmapData();
  virtual runtime::Ref<math::VxPoint> getGraphicMidpoint(runtime::Ref<math::VxPoint> result = nullptr);
  virtual void resetFrameBitmapDatas();
  virtual bool isSimpleRender(const runtime::Ref<VxCamera>& camera = nullptr);
  virtual bool isSimpleRenderBlit(const runtime::Ref<VxCamera>& camera = nullptr);
  virtual bool isSimpleRenderTile();
  virtual void setFacingFlip(int32_t direction, bool mirrorX, bool mirrorY);
  virtual runtime::Ref<BitmapData> get_pixels();
  virtual runtime::Ref<BitmapData> set_pixels(const runtime::Ref<BitmapData>& bitmap);
  virtual runtime::Ref<VxFrame> set_frame(const runtime::Ref<VxFrame>& value);
  virtual int32_t set_facing(int32_t direction);
  virtual double set_alpha(double value);
  virtual uint32_t set_color(uint32_t value);
  virtual std::optional<BlendMode> set_blend(std::optional<BlendMode> value);
  virtual runtime::Ref<CachedGraphics> set_cachedGraphics(const runtime::Ref<CachedGraphics>& value);
  virtual bool set_flipX(bool value);
  virtual bool set_flipY(bool value);

  // Readers of the setter-backed fields and of the internal state callers read.
  const runtime::Ref<VxFrame>& get_frame() const { return frame; }
  const runtime::Ref<CachedGraphics>& get_cachedGraphics() const { return cachedGraphics; }
  double get_alpha() const { return alpha; }
  int32_t get_facing() const { return facing; }
  bool get_flipX() const { return flipX; }
  bool get_flipY() const { return flipY; }
  const std::optional<BlendMode>& get_blend() const { return blend; }
  uint32_t get_color() const { return color; }
  double get_red() const { return _red; }
  double get_green() const { return _green; }
  double get_blue() const { return _blue; }
  int32_t get_facingHorizontalMult() const { return _facingHorizontalMult; }
  int32_t get_facingVerticalMult() const { return _facingVerticalMult; }
  int32_t get_blendInt() const { return _blendInt; }
  const platform::geom::Rectangle& get_flashRect() const { return _flashRect; }
  const platform::geom::Rectangle& get_flashRect2() const { return _flashRect2; }

 protected:
  // Whether the frame-sized box (or, turned or scaled, the square round the
  // pivot that holds it) meets the camera's view; the default camera when null.
  bool isBoxOnScreen(runtime::Ref<VxCamera> camera);
  // One quad record (8 numbers, 11 when coloured) appended to a batch: place,
  // tile, the 2 x 2 transform as the tile sheet takes it, the tint, the alpha.
  void appendQuad(system::layer::DrawStackItem& item, double x, double y, double tileID, double a, double b,
                  double c, double d, double quadAlpha) const;

  // Written only through their setters, which subclasses override, or by the
  // class and its subclasses.
  runtime::Ref<VxFrame> frame;
  runtime::Ref<CachedGraphics> cachedGraphics;
  double alpha = 1;
  int32_t facing = VxObject::RIGHT;
  bool flipX = false;
  bool flipY = false;
  std::optional<BlendMode> blend;  // empty: none
  uint32_t color = 0xFFFFFF;       // 24-bit tint
  // Drawing state derived from the fields above.
  double _red = 1;
  double _green = 1;
  double _blue = 1;
  int32_t _facingHorizontalMult = 1;
  int32_t _facingVerticalMult = 1;
  int32_t _blendInt = 0;
  platform::geom::Point _flashPoint;
  platform::geom::Rectangle _flashRect;   // the frame rectangle
  platform::geom::Rectangle _flashRect2;  // the whole cached bitmap
  platform::geom::Point _flashPointZero;
  platform::geom::Matrix _matrix;
  double _halfWidth = 0;
  double _halfHeight = 0;
  double _sinAngle = 0;
  double _cosAngle = 1;
  bool _angleChanged = false;
  // The flips recorded by setFacingFlip for each direction.
  struct FacingFlip {
    bool x = false;
    bool y = false;
  };
  std::map<int32_t, FacingFlip> _facingFlip;
};

}  // namespace vorn
