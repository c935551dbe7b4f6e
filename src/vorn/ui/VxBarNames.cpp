/*
 * Describes the bar to the reflection layer, so that its members can be reached by name at run
 * time. staticClass holds one description, filled in by a callback that chains the entries on a
 * builder: plain fields, accessors, methods and the way to create a bar. Values that other methods
 * compute together, such as range, pct and the frame list, get a reader and no writer, because
 * setting one alone would put it out of step with the rest.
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

const runtime::ClassInfo& VxBar::staticClass() {
  using B = VxBar;
  // Built once, on the first call; the language guards that against calls from several threads.
  // The description of VxSprite is an argument, so it is obtained before this one is built.
  static const runtime::ClassInfo info("vorn.ui.VxBar", &VxSprite::staticClass(), [](runtime::ClassInfo& c) {
    // percent and currentValue come with their setters, so a write by name clamps, may call back
    // and may kill the bar just as a call from C++ does. The bounds and _value have readers alone:
    // the bounds change through setRange, which checks them and recomputes what depends on them.
    // Being inside a member function, this code may point straight at the protected _parent and
    // _parentVariable, which have no reader of their own.
    runtime::ClassBuilder<B>(c)
        .var("fixedPosition", &B::fixedPosition)
        .var("pxPerPercent", &B::pxPerPercent)
        .var("positionOffset", &B::positionOffset)
        .var("killOnEmpty", &B::killOnEmpty)
        .accessors("percent", &B::get_percent, &B::set_percent)
        .accessors("stats", &B::get_stats)
        .accessors("currentValue", &B::get_currentValue, &B::set_currentValue)
        // The C++ readers of the fields below, by their own names too.
        .accessors("fillDirection", &B::get_fillDirection)
        .accessors("fillHorizontal", &B::get_fillHorizontal)
        .accessors("emptyBarFrameID", &B::get_emptyBarFrameID)
        .accessors("filledBarFrames", &B::get_filledBarFrames)
        .accessors("cachedFrontGraphics", &B::get_cachedFrontGraphics)
        .accessors("barWidth", &B::get_barWidth)
        .accessors("barHeight", &B::get_barHeight)
        .accessors("min", &B::get_min)
        .accessors("max", &B::get_max)
        .accessors("range", &B::get_range)
        .accessors("pct", &B::get_pct)
        .accessors("_fillDirection", &B::get_fillDirection)
        .accessors("_fillHorizontal", &B::get_fillHorizontal)
        .accessors("_emptyBarFrameID", &B::get_emptyBarFrameID)
        .accessors("_filledBarFrames", &B::get_filledBarFrames)
        .accessors("_cachedFrontGraphics", &B::get_cachedFrontGraphics)
        .accessors("_barWidth", &B::get_barWidth)
        .accessors("_barHeight", &B::get_barHeight)
        .accessors("_parent", &B::_parent)
        .accessors("_parentVariable", &B::_parentVariable)
        .accessors("_min", &B::get_min)
        .accessors("_max", &B::get_max)
        .accessors("_range", &B::get_range)
        .accessors("_pct", &B::get_pct)
        .accessors("_value", &B::get_currentValue)
        .method(VORN_METHOD(VxBar, trackParent))
        .method(VORN_METHOD(VxBar, setParent))
        .method(VORN_METHOD(VxBar, stopTrackingParent))
        .method(VORN_METHOD(VxBar, setCallbacks))
        .method(VORN_METHOD(VxBar, setRange))
        .method(VORN_METHOD(B, createFilledBar))
        .method(VORN_METHOD(B, createGradientBar))
        .method(VORN_METHOD(B, createImageBar))
        .method(VORN_METHOD(VxBar, setFillDirection))
        .method(VORN_METHOD(VxBar, updateValueFromParent))
        .method(VORN_METHOD(VxBar, updateValue))
        .method(VORN_METHOD(VxBar, updateBar))
        .method(VORN_METHOD(VxBar, setCachedFrontGraphics))
        .method(VORN_METHOD(VxBar, get_stats))
        .method(VORN_METHOD(VxBar, get_percent))
        .method(VORN_METHOD(VxBar, set_percent))
        .method(VORN_METHOD(VxBar, get_currentValue))
        .method(VORN_METHOD(VxBar, set_currentValue))
        .creatable(VORN_INIT(B));
  });
  return info;
}

}  // namespace vorn::ui
