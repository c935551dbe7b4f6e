#pragma once
// Static routines on sprites. The drawing half paints shapes into a sprite's
// own bitmap through one shared vector canvas; the bitmap is the sprite's
// cached graphic, so a change shows in every sprite sharing it. The other
// half keeps sprites on the screen, lays objects out, and starts fades and
// flickers.
//
// The style records are passed by pointer: null means absent, and the fields
// the routines fill in with their defaults are written back into the
// caller's record.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/display/BlendMode.h"
#include "platform/display/CapsStyle.h"
#include "platform/display/Graphics.h"
#include "platform/display/JointStyle.h"
#include "platform/display/LineScaleMode.h"
#include "platform/display/Sprite.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Callback.h"
#include "runtime/Dynamic.h"
#include "runtime/Ref.h"

namespace runtime {
class ClassInfo;
}

namespace vorn {
class VxObject;
class VxSprite;
}  // namespace vorn
namespace vorn::math {
class VxPoint;
}
namespace vorn::tweens {
class VxTween;
}
namespace vorn::effects {
class VxFlicker;
}

namespace vorn::util {

// The outline of a shape.
struct LineStyle {
  std::optional<double> thickness;  // absent: no outline
  std::optional<uint32_t> color;    // ARGB; absent reads as 0
  std::optional<bool> pixelHinting;
  std::optional<platform::display::LineScaleMode> scaleMode;
  std::optional<platform::display::CapsStyle> capsStyle;
  std::optional<platform::display::JointStyle> jointStyle;
  std::optional<double> miterLimit;
};

// A fill colour that overrides the routine's own when hasFill is true.
struct FillStyle {
  std::optional<bool> hasFill;
  std::optional<uint32_t> color;  // ARGB; absent reads as 0
};

// How the canvas is drawn into the sprite's bitmap.
struct DrawStyle {
  std::optional<platform::geom::Matrix> matrix;
  std::optional<platform::geom::ColorTransform> colorTransform;
  std::optional<platform::display::BlendMode> blendMode;
  std::optional<platform::geom::Rectangle> clipRect;
  std::optional<bool> smoothing;
};

class VxSpriteUtil {
 public:
  using SpriteRef = runtime::Ref<VxSprite>;
  using ObjectRef = runtime::Ref<VxObject>;
  using Points = std::vector<runtime::Ref<math::VxPoint>>;
  using FlickerCallback = runtime::Callback<void(runtime::Ref<effects::VxFlicker>)>;
  using TweenComplete = runtime::Callback<void(const runtime::Ref<tweens::VxTween>&)>;

  VxSpriteUtil() = delete;

  // The shared canvas: never on the display list; made by staticInit.
  static inline runtime::Ref<platform::display::Sprite> flashGfxSprite;
  static inline runtime::Ref<platform::display::Graphics> flashGfx;

  static const runtime::ClassInfo& staticClass();
  static void staticInit();

  // Clears the canvas and begins a fill (always, even a transparent one).
  static void beginDraw(uint32_t fillColor, LineStyle* lineStyle = nullptr, FillStyle* fillStyle = nullptr);
  static void setLineStyle(LineStyle* lineStyle);
  static SpriteRef endDraw(const SpriteRef& sprite, DrawStyle* drawStyle = nullptr);
  // Draws the canvas over the sprite's pixels and drops frame copies made before.
  static SpriteRef updateSpriteGraphic(const SpriteRef& sprite, DrawStyle* drawStyle = nullptr);

  // Without a line style: 1 pixel, opaque white.
  static SpriteRef drawLine(const SpriteRef& sprite, double startX, double startY, double endX, double endY,
                            LineStyle* lineStyle = nullptr, DrawStyle* drawStyle = nullptr);
  static SpriteRef drawRect(const SpriteRef& sprite, double x, double y, double width, double height, uint32_t color,
                            LineStyle* lineStyle = nullptr, FillStyle* fillStyle = nullptr,
                            DrawStyle* drawStyle = nullptr);
  static SpriteRef drawRoundRect(const SpriteRef& sprite, double x, double y, double width, double height,
                                 double ellipseWidth, double ellipseHeight, uint32_t color,
                                 LineStyle* lineStyle = nullptr, FillStyle* fillStyle = nullptr,
                                 DrawStyle* drawStyle = nullptr);
  // x or y of -1 takes the frame's centre; a radius below 1 half the frame's shorter side.
  static SpriteRef drawCircle(const SpriteRef& sprite, double x = -1, double y = -1, double radius = -1,
                              uint32_t color = 0xFFFFFFFFu, LineStyle* lineStyle = nullptr,
                              FillStyle* fillStyle = nullptr, DrawStyle* drawStyle = nullptr);
  static SpriteRef drawEllipse(const SpriteRef& sprite, double x, double y, double width, double height,
                               uint32_t color, LineStyle* lineStyle = nullptr, FillStyle* fillStyle = nullptr,
                               DrawStyle* drawStyle = nullptr);
  // An isosceles triangle whose base and height both equal height, apex at the top.
  static SpriteRef drawTriangle(const SpriteRef& sprite, double x, double y, double height, uint32_t color,
                                LineStyle* lineStyle = nullptr, FillStyle* fillStyle = nullptr,
                                DrawStyle* drawStyle = nullptr);
  // Takes the first vertex out of the list, moves to it and draws lines
  // through the rest; an empty list draws nothing.
  static SpriteRef drawPolygon(const SpriteRef& sprite, Points& vertices, uint32_t color,
                               LineStyle* lineStyle = nullptr, FillStyle* fillStyle = nullptr,
                               DrawStyle* drawStyle = nullptr);

  // Every pixel becomes fillColor exactly (no blending), and copies made
  // from the old pixels are dropped. Returns sprite.
  static SpriteRef fill(const SpriteRef& sprite, uint32_t fillColor);

  // Source and mask are an asset id, an image class or a bitmap; the source
  // is copied, its alpha taken from the mask, and made output's graphic.
  // Null, changing nothing, for a source or mask of another kind.
  static SpriteRef alphaMask(const SpriteRef& output, const runtime::Dynamic& source, const runtime::Dynamic& mask);
  static SpriteRef alphaMaskVxSprite(const SpriteRef& sprite, const SpriteRef& mask, const SpriteRef& output);

  // To the other side of the game's screen once wholly past an edge.
  static SpriteRef screenWrap(const SpriteRef& sprite, bool left = true, bool right = true, bool top = true,
                              bool bottom = true);
  // Inside the box; a maximum of 0 or less is the game's size.
  static SpriteRef bound(const SpriteRef& sprite, double minX = 0, double maxX = 0, double minY = 0,
                         double maxY = 0);
  // Object i at (startX + i * horizontalSpacing, startY + i * verticalSpacing).
  static void space(const std::vector<ObjectRef>& objects, int32_t startX, int32_t startY,
                    int32_t horizontalSpacing = 0, int32_t verticalSpacing = 0);
  static ObjectRef screenCenter(const ObjectRef& object, bool xAxis = true, bool yAxis = true);

  static ObjectRef flicker(const ObjectRef& object, double duration = 1, double interval = 0.04,
                           bool endVisibility = true, bool forceRestart = true,
                           FlickerCallback completionCallback = nullptr, FlickerCallback progressCallback = nullptr);
  static bool isFlickering(const ObjectRef& object);
  static ObjectRef stopFlickering(const ObjectRef& object);

  // Tween the alpha to 1 (from 0 with resetAlpha) or to 0; a second fade
  // does not stop the first.
  static SpriteRef fadeIn(const SpriteRef& sprite, double duration = 1, std::optional<bool> resetAlpha = std::nullopt,
                          TweenComplete onComplete = nullptr);
  static SpriteRef fadeOut(const SpriteRef& sprite, double duration = 1, TweenComplete onComplete = nullptr);
  static void alphaTween(const SpriteRef& sprite, double f);
};

}  // namespace vorn::util
