#include "game/objects/SimpleBar.h"

#include <cmath>

#include "platform/display/BitmapData.h"
#include "runtime/Number.h"
#include "runtime/Reflect.h"

namespace objects {

using runtime::Ref;

void SimpleBar::init(double x_, double y_, int32_t width_, int32_t height_, uint32_t fillColor_,
                     const Ref<runtime::Object>& parent, const std::string& value, double min, double max) {
  VxSprite::init(x_, y_);
  _width = width_;
  _height = height_;
  fillColor = fillColor_;
  _parent = parent;
  _value = value;
  _min = min;
  _max = max;
  _dummySprite = runtime::make<vorn::VxSprite>(0, 0);
  set_solid(false);
  set_moves(false);
  set_immovable(true);
  // A bitmap of its own: a full bar is stamped straight into it, and a
  // shared transparent graphic of the same size must stay transparent.
  makeGraphic(_width, _height, 0, true);
}

void SimpleBar::destroy() {
  if (_dummySprite) _dummySprite->destroy();
  _dummySprite = nullptr;
  _parent.reset();
  VxSprite::destroy();
}

double SimpleBar::watchedValue() const {
  const Ref<runtime::Object> parent = _parent.lock();
  if (!parent) return 0;
  return runtime::getField(parent, _value).asFloat();
}

void SimpleBar::clear() { set_pixels(runtime::make<BitmapData>(_width, _height, true, 0u)); }

void SimpleBar::update() {
  _lastWidth = _newWidth;
  double value = watchedValue();
  if (value < _min) value = _min;
  if (value > _max) value = _max;
  _targetValue = value;
  int32_t width_ = runtime::toInt(std::floor(_width * (_targetValue - _min) / (_max - _min) + 0.5));
  if (width_ < 0) width_ = 0;
  if (width_ > _width) width_ = _width;
  _newWidth = width_;
  if (_newWidth != _lastWidth && _dummySprite) {
    if (_newWidth == 0) {
      // Emptied: a bar left showing its last fill would read as full.
      clear();
    } else {
      _dummySprite->makeGraphic(_newWidth, _height, fillColor);
      if (_newWidth != _width) clear();
      stamp(_dummySprite, 0, 0);
    }
  }
  VxSprite::update();
}

void SimpleBar::setRange(double min, double max) {
  _min = min;
  _max = max;
}

const runtime::ClassInfo& SimpleBar::staticClass() {
  static const runtime::ClassInfo info("objects.SimpleBar", &VxSprite::staticClass(), [](runtime::ClassInfo& c) {
    using runtime::Dynamic;
    runtime::ClassBuilder<SimpleBar>(c)
        .var("fillColor", &SimpleBar::fillColor)
        // Still held weakly when set by name.
        .accessors(
            "_parent", [](SimpleBar& b) { return Dynamic(b._parent.lock()); },
            [](SimpleBar& b, const Dynamic& v) { b._parent = runtime::castDynamic<Ref<runtime::Object>>(v); })
        .var("_value", &SimpleBar::_value)
        .var("_min", &SimpleBar::_min)
        .var("_max", &SimpleBar::_max)
        .var("_width", &SimpleBar::_width)
        .var("_height", &SimpleBar::_height)
        .var("_targetValue", &SimpleBar::_targetValue)
        .var("_dummySprite", &SimpleBar::_dummySprite)
        .var("_newWidth", &SimpleBar::_newWidth)
        .var("_lastWidth", &SimpleBar::_lastWidth)
        .method("setRange",
                [](SimpleBar& b, const runtime::CallArgs& a) {
                  b.setRange(a.num(0), a.num(1));
                  return Dynamic();
                })
        .method("filledWidth", &SimpleBar::filledWidth);
  });
  return info;
}

}  // namespace objects
