/*
 * Keeps the bar's number inside its range, follows a parent's member and position, and reports
 * when either end is reached. Values given to set_percent or set_currentValue, or read from the
 * parent by setParent and update, all pass through updateValue, which clamps them and runs the
 * callbacks. setRange and setFillDirection work out the numbers derived from the range and the
 * axis, then have the fill frames rebuilt. init has to come first, since it sets the size and
 * range that the rest divides by.
 */
#include "vorn/ui/VxBar.h"

#include <cmath>

#include "runtime/Error.h"
#include "runtime/NativeFunction.h"
#include "runtime/Reflect.h"
#include "vorn/math/VxPoint.h"
#include "vorn/util/loaders/CachedGraphics.h"
#include "vorn/util/LabelValuePair.h"
#include "vorn/util/VxDestroyUtil.h"
#include "vorn/util/VxStringUtil.h"

namespace vorn::ui {

using runtime::Dynamic;
using runtime::Ref;
using util::LabelValuePair;

namespace {

// Whether the direction fills along the x axis.
bool isHorizontal(const VxBarFillDirection& direction) {
  // These are the indexes staticInit gives the values along x; 2, 3, 6 and 7 run along y.
  return direction.index == 0 || direction.index == 1 || direction.index == 4 || direction.index == 5;
}

}  // namespace

void VxBar::init(double x_, double y_, DirectionRef direction, int32_t width_, int32_t height_, ObjectRef parent,
                 const std::string& variable, double min, double max, bool showBorder) {
  fixedPosition = true;
  killOnEmpty = false;
  VxSprite::init(x_, y_);
  _barWidth = width_;
  _barHeight = height_;
  frameWidth = width_;
  frameHeight = height_;
  set_width(width_);
  set_height(height_);
  origin->set(width_ / 2.0, height_ / 2.0);
  _halfWidth = width_ / 2.0;
  _halfHeight = height_ / 2.0;
  if (parent) {
    _parent = parent;
    _parentVariable = variable;
  }
  // The size and the direction must be in place before setRange, which takes pxPerPercent from the
  // width or the height according to _fillHorizontal.
  setFillDirection(direction);
  setRange(min, max);
  createFilledBar(0xFF005100u, 0xFF00F400u, showBorder);
}

// Throws before any field changes, so a refused range leaves the old one whole. For 0 to 50 on a
// horizontal bar 200 wide, _range is 50, _pct is 0.5 and pxPerPercent is 2. The held value is
// pulled into the new range without running the callbacks.
void VxBar::setRange(double min, double max) {
  if (min >= max) throw runtime::Error("VxBar: max cannot be less than or equal to min");
  _min = min;
  _max = max;
  _range = max - min;
  _pct = _range / 100;
  pxPerPercent = (_fillHorizontal ? _barWidth : _barHeight) / 100.0;
  if (std::isnan(_value)) {
    _value = min;
  } else {
    if (_value > max) _value = max;
    if (_value < min) _value = min;
  }
  updateFrameData();
}

void VxBar::setFillDirection(DirectionRef direction) {
  if (!direction) direction = VxBarFillDirection::LEFT_TO_RIGHT;
  _fillDirection = direction;
  _fillHorizontal = isHorizontal(*direction);
  updateFrameData();
}

void VxBar::setParent(const ObjectRef& parent, const std::string& variable, bool track, int32_t offsetX,
                      int32_t offsetY) {
  _parent = parent;
  _parentVariable = variable;
  // _parent must already be stored, because trackParent reads the scroll factor from it.
  if (track) trackParent(offsetX, offsetY);
  updateValueFromParent();
  updateBar();
}

void VxBar::trackParent(int32_t offsetX, int32_t offsetY) {
  fixedPosition = false;
  positionOffset = util::VxDestroyUtil::put(positionOffset);
  positionOffset = math::VxPoint::get(offsetX, offsetY);
  if (_parent && runtime::hasField(_parent, "scrollFactor")) {
    const Ref<runtime::Object> factor = runtime::getField(_parent, "scrollFactor").asObject();
    // Copies the two numbers once, so that the bar scrolls with the parent; a later change of the
    // parent's factor is not followed.
    if (factor) scrollFactor->set(runtime::getField(factor, "x").asFloat(), runtime::getField(factor, "y").asFloat());
  }
}

// Ends only the following of the position: the parent stays, and update goes on reading its value.
void VxBar::stopTrackingParent(int32_t posX, int32_t posY) {
  fixedPosition = true;
  set_x(posX);
  set_y(posY);
}

void VxBar::setCallbacks(Callback onEmpty, Callback onFilled) {
  if (onEmpty) _emptyCallback = std::move(onEmpty);
  if (onFilled) _filledCallback = std::move(onFilled);
}

double VxBar::parentValue() const {
  if (!_parent || !runtime::hasField(_parent, _parentVariable)) return 0;
  return runtime::getField(_parent, _parentVariable).asFloat();
}

void VxBar::updateValueFromParent() { updateValue(parentValue()); }

void VxBar::updateValue(double newValue) {
  // Written out so that a NaN stays NaN (it equals neither bound).
  double v = newValue;
  if (v > _max) v = _max;
  if (v < _min) v = _min;
  _value = v;
  // Every update that lands on a bound calls back, not only the first.
  if (_value == _min && _emptyCallback) _emptyCallback();
  if (_value == _max && _filledCallback) _filledCallback();
  // _value is read again after the callbacks, so an empty callback that raises it above _min
  // prevents the kill.
  if (_value == _min && killOnEmpty) kill();
}

void VxBar::updateBar() {}

double VxBar::get_percent() {
  if (_value > _max) return 100;
  // Rounds down: 75 in a range of 0 to 200 is 37.5 and gives 37.
  return std::floor((_value - _min) / _range * 100);
}

double VxBar::set_percent(double value) {
  if (value >= 0 && value <= 100) {
    // For a range of 50 to 250 _pct is 2, so 25 percent becomes 50 + 2 * 25 = 100. NaN fails both
    // comparisons above and is ignored.
    updateValue(_min + _pct * value);
    updateBar();
  }
  return value;
}

double VxBar::get_currentValue() { return _value; }

double VxBar::set_currentValue(double value) {
  updateValue(value);
  updateBar();
  return value;
}

void VxBar::update() {
  if (_parent) {
    const Dynamic member = runtime::hasField(_parent, _parentVariable) ? runtime::getField(_parent, _parentVariable)
                                                                       : Dynamic();
    // NaN on either side counts as a change.
    if (member.isNull() || !(member.asFloat() == _value)) {
      updateValueFromParent();
      updateBar();
    }
    if (!fixedPosition && positionOffset) {
      set_x(runtime::getField(_parent, "x").asFloat() + positionOffset->x);
      set_y(runtime::getField(_parent, "y").asFloat() + positionOffset->y);
    }
  }
  VxSprite::update();
}

Ref<runtime::Record> VxBar::get_stats() {
  auto stats = runtime::make<runtime::Record>();
  stats->set("min", _min);
  stats->set("max", _max);
  stats->set("range", _range);
  stats->set("pct", _pct);
  stats->set("pxPerPct", pxPerPercent);
  stats->set("fillH", _fillHorizontal);
  return stats;
}

std::string VxBar::toString() const {
  return util::VxStringUtil::getDebugString(
      {LabelValuePair::weak("min", _min), LabelValuePair::weak("max", _max), LabelValuePair::weak("range", _range),
       LabelValuePair::weak("%", _pct), LabelValuePair::weak("px/%", pxPerPercent),
       LabelValuePair::weak("value", _value)});
}

void VxBar::destroy() {
  positionOffset = util::VxDestroyUtil::put(positionOffset);
  _filledBarFrames.clear();
  _parent = nullptr;
  _emptyCallback = nullptr;
  _filledCallback = nullptr;
  // Goes through the setter so that the bar's use of the fill image is given back.
  setCachedFrontGraphics(nullptr);
  VxSprite::destroy();
}

}  // namespace vorn::ui
