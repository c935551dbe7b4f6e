#pragma once
// A progress bar: a sprite that shows a number between a minimum and a
// maximum as the filled share of its length. It holds its own value or
// follows a numeric member of a parent read by name each step (and may follow
// the parent's position), calls back at either end and can kill itself when
// empty.
//
// It is drawn as two quads per camera: the whole empty image, and over it the
// fill frame of the current percent. Both images come from the bitmap cache
// under keys made of their parameters, so bars of one look share them; each
// bar entry holds its own bitmap, and the bar one use of each entry.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Callback.h"
#include "runtime/Dynamic.h"
#include "vorn/VxSprite.h"
#include "vorn/ui/VxBarFillDirection.h"

namespace vorn::ui {

class VxBar : public VxSprite {
  VORN_CLASS()
 public:
  using Callback = runtime::Callback<void()>;
  using Colors = std::vector<uint32_t>;
  using DirectionRef = runtime::Ref<VxBarFillDirection>;
  using ObjectRef = runtime::Ref<runtime::Object>;

  bool fixedPosition = true;  // false: follows the parent's position
  double pxPerPercent = 0;    // length along the fill axis / 100, set by setRange
  runtime::Ref<math::VxPoint> positionOffset;  // from the parent while tracking; null before
  bool killOnEmpty = false;

  // Raises "VxBar: max cannot be less than or equal to min" when max <= min.
  void init(double x = 0, double y = 0, DirectionRef direction = nullptr, int32_t width = 100, int32_t height = 10,
            ObjectRef parent = nullptr, const std::string& variable = "", double min = 0, double max = 100,
            bool showBorder = false);

  std::string toString() const override;
  void destroy() override;
  void update() override;
  void draw() override;
  void updateFrameData() override;
  // True when the bar is neither turned nor scaled; the camera plays no part.
  bool isSimpleRender(const runtime::Ref<VxCamera>& camera = nullptr) override;
  bool isOnScreen(runtime::Ref<VxCamera> camera = nullptr) override;
  // A bar's images come only from its builders: the bitmap is ignored.
  runtime::Ref<BitmapData> set_pixels(const runtime::Ref<BitmapData>& bitmap) override;

  virtual void trackParent(int32_t offsetX, int32_t offsetY);
  virtual void setParent(const ObjectRef& parent, const std::string& variable, bool track = false,
                         int32_t offsetX = 0, int32_t offsetY = 0);
  virtual void stopTrackingParent(int32_t posX, int32_t posY);
  // A null callback leaves the stored one as it is.
  virtual void setCallbacks(Callback onEmpty, Callback onFilled);
  virtual void setRange(double min, double max);
  virtual void createFilledBar(uint32_t empty, uint32_t fill, bool showBorder = false,
                               uint32_t border = 0xFFFFFFFFu);
  virtual void createGradientBar(const Colors& empty, const Colors& fill, int32_t chunkSize = 1,
                                 int32_t rotation = 180, bool showBorder = false, uint32_t border = 0xFFFFFFFFu);
  // The images are anything the bitmap cache takes; both null changes nothing.
  virtual void createImageBar(const runtime::Dynamic& empty = nullptr, const runtime::Dynamic& fill = nullptr,
                              uint32_t emptyBackground = 0xFF000000u, uint32_t fillBackground = 0xFF00FF00u);
  virtual void setFillDirection(DirectionRef direction);
  virtual void updateValueFromParent();
  virtual void updateValue(double newValue);
  // The fill is chosen from the percent when drawn: nothing to do here.
  virtual void updateBar();
  virtual runtime::Ref<CachedGraphics> setCachedFrontGraphics(const runtime::Ref<CachedGraphics>& value);
  virtual runtime::Ref<runtime::Record> get_stats();
  virtual double get_percent();
  // Outside 0 to 100 nothing changes; returns the value given.
  virtual double set_percent(double value);
  virtual double set_currentValue(double value);
  virtual double get_currentValue();

  const runtime::Ref<CachedGraphics>& get_cachedFrontGraphics() const { return _cachedFrontGraphics; }
  const DirectionRef& get_fillDirection() const { return _fillDirection; }
  bool get_fillHorizontal() const { return _fillHorizontal; }
  int32_t get_emptyBarFrameID() const { return _emptyBarFrameID; }
  const std::vector<double>& get_filledBarFrames() const { return _filledBarFrames; }
  int32_t get_barWidth() const { return _barWidth; }
  int32_t get_barHeight() const { return _barHeight; }
  double get_min() const { return _min; }
  double get_max() const { return _max; }
  double get_range() const { return _range; }
  double get_pct() const { return _pct; }

 protected:
  Callback _emptyCallback;
  Callback _filledCallback;
  DirectionRef _fillDirection;
  bool _fillHorizontal = true;
  int32_t _emptyBarFrameID = 0;
  std::vector<double> _filledBarFrames;  // offset, tile id: one pair per fill frame
  runtime::Ref<CachedGraphics> _cachedFrontGraphics;
  int32_t _barWidth = 0;
  int32_t _barHeight = 0;
  ObjectRef _parent;
  std::string _parentVariable;
  double _min = 0;
  double _max = 0;
  double _range = 0;
  double _pct = 0;
  double _value = 0;

 private:
  // The parent's member as a number; missing or null reads as 0.
  double parentValue() const;
  // Both images taken from the cache under their keys, then the frames.
  void finishBar(const std::string& emptyKey, const std::string& fillKey);
};

}  // namespace vorn::ui
