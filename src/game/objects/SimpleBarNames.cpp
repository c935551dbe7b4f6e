/*
 * Registers the bar for reflection, exposing its range, sizes and watched field by name, but
 * giving it no creation by name.
 */
#include "game/objects/SimpleBar.h"

#include "runtime/Reflect.h"

namespace objects {

const runtime::ClassInfo& SimpleBar::staticClass() {
  static const runtime::ClassInfo info("objects.SimpleBar", &VxSprite::staticClass(), [](runtime::ClassInfo& c) {
    using runtime::Dynamic;
    // The range and the watched field's name are plain variables: a value set by name is picked up
    // by the next update, just as after setRange. The brush and its colour stay unregistered, as
    // private drawing state.
    runtime::ClassBuilder<SimpleBar>(c)
        .var("fillColor", &SimpleBar::fillColor)
        // Still held weakly when set by name.
        .accessors(
            "_parent", [](SimpleBar& b) { return Dynamic(b._parent.lock()); },
            [](SimpleBar& b, const Dynamic& v) { b._parent = runtime::castDynamic<runtime::Ref<runtime::Object>>(v); })
        .var("_value", &SimpleBar::_value)
        .var("_min", &SimpleBar::_min)
        .var("_max", &SimpleBar::_max)
        .var("_width", &SimpleBar::_width)
        .var("_height", &SimpleBar::_height)
        .var("_targetValue", &SimpleBar::_targetValue)
        .var("_dummySprite", &SimpleBar::_dummySprite)
        .var("_newWidth", &SimpleBar::_newWidth)
        .var("_lastWidth", &SimpleBar::_lastWidth)
        .method(VORN_METHOD(SimpleBar, setRange))
        .method(VORN_METHOD(SimpleBar, filledWidth));
  });
  return info;
}

}  // namespace objects
