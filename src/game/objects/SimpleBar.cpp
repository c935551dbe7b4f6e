#include "game/objects/SimpleBar.h"

#include <cmath>

#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/system/layer/Region.h"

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
  _brush = nullptr;
  _parent.reset();
  VxSprite::destroy();
}

double SimpleBar::watchedValue() const {
  const Ref<runtime::Object> parent = _parent.lock();
  if (!parent) return 0;
  return runtime::getField(parent, _value).asFloat();
}

void SimpleBar::clear() {
  if (const Ref<BitmapData> pixels = get_pixels()) pixels->fillRect(pixels->get_rect(), 0u);
}

void SimpleBar::fill(int32_t filled) {
  const Ref<BitmapData> pixels = get_pixels();
  if (!pixels || !region || !_dummySprite || !_dummySprite->animation) return;
  // One full-width brush, made again only for a new colour: a redraw takes
  // its first `filled` columns, as a stamp of a brush that wide would.
  if (!_brush || _brush->get_width() != _width || _brushColor != fillColor) {
    _dummySprite->makeGraphic(_width, _height, fillColor);
    _dummySprite->calcFrame(true);
    _brush = _dummySprite->framePixels;
    _brushColor = fillColor;
    if (!_brush) return;
  }
  const double atX = region->startX, atY = region->startY;
  if (isSimpleRenderBlit()) {
    pixels->copyPixels(_brush, platform::geom::Rectangle{0, 0, double(filled), double(_height)}, platform::geom::Point{atX, atY},
                       nullptr, std::nullopt, true);
  } else {
    platform::geom::Matrix at;
    at.translate(atX, atY);
    pixels->draw(_brush, at, std::nullopt, _dummySprite->get_blend(), platform::geom::Rectangle{atX, atY, double(filled), double(_height)},
                 _dummySprite->antialiasing);
  }
}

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
    // Drawn into the bitmap the bar owns, whose size never changes: a full
    // bar over the old drawing, anything less on a cleared one. Emptied, it
    // is cleared too: a bar left showing its last fill would read as full.
    if (_newWidth != _width) clear();
    if (_newWidth > 0) fill(_newWidth);
    resetFrameBitmapDatas();
    dirty = true;
  }
  VxSprite::update();
}

void SimpleBar::setRange(double min, double max) {
  _min = min;
  _max = max;
}

}  // namespace objects
