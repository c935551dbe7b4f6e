#pragma once
// A flat bar that follows one numeric field of another object, read by name
// each frame, and fills from the left in proportion to it between a minimum
// and a maximum. It redraws only when its whole-pixel width changes, into the
// bitmap it made at the start, so a redraw allocates nothing.
//
// The watched object is held weakly: the screens that own a bar are the
// objects it watches, and a bar must not keep them alive. A parent that has
// gone, a field it lacks or a null field reads as 0.

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Object.h"
#include "vorn/VxSprite.h"

namespace platform::display {
class BitmapData;
}

namespace objects {

class SimpleBar : public vorn::VxSprite {
  VORN_CLASS()
 public:
  uint32_t fillColor = 0;

  void init(double x, double y, int32_t width, int32_t height, uint32_t fillColor,
            const runtime::Ref<runtime::Object>& parent, const std::string& value, double min, double max);

  void destroy() override;
  void update() override;
  // Takes effect at the next update, and draws only if the width changes then.
  virtual void setRange(double min, double max);

  // The filled width of the last update.
  int32_t filledWidth() const { return _newWidth; }

 private:
  std::weak_ptr<runtime::Object> _parent;
  std::string _value;
  double _min = 0;
  double _max = 0;
  int32_t _width = 0;
  int32_t _height = 0;
  double _targetValue = 0;
  runtime::Ref<vorn::VxSprite> _dummySprite;
  int32_t _newWidth = 0;
  int32_t _lastWidth = 0;

  // The dummy sprite's frame at full width, and the colour it was made in.
  runtime::Ref<platform::display::BitmapData> _brush;
  uint32_t _brushColor = 0;

  double watchedValue() const;
  void clear();
  void fill(int32_t filled);
};

}  // namespace objects
