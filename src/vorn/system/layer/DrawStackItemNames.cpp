/*
 * Publishes the draw batch to the reflection system: its fields, its reset and dispose calls and
 * its creation without arguments. The description is built on the first call of staticClass. The
 * private dropChain is left out, so it stays a helper for C++ callers.
 */
#include "vorn/system/layer/DrawStackItem.h"

#include "runtime/Reflect.h"
#include "vorn/util/loaders/CachedGraphics.h"

namespace vorn::system::layer {

const runtime::ClassInfo& DrawStackItem::staticClass() {
  static const runtime::ClassInfo info(
      "vorn.system.layer.DrawStackItem", &Object::staticClass(), [](runtime::ClassInfo& c) {
        // Each field is bound by member pointer, so renaming a member needs a change here, while
        // the quoted name can stay as it is.
        runtime::ClassBuilder<DrawStackItem>(c)
            .var("graphics", &DrawStackItem::graphics)
            .var("drawData", &DrawStackItem::drawData)
            .var("position", &DrawStackItem::position)
            .var("next", &DrawStackItem::next)
            .var("colored", &DrawStackItem::colored)
            .var("blending", &DrawStackItem::blending)
            .var("initialized", &DrawStackItem::initialized)
            .var("antialiasing", &DrawStackItem::antialiasing)
            .method(VORN_METHOD(DrawStackItem, reset))
            .method(VORN_METHOD(DrawStackItem, dispose))
            .creatable();
      });
  return info;
}

}  // namespace vorn::system::layer
