#include "vorn/system/layer/DrawStackItem.h"

#include "runtime/Reflect.h"
#include "vorn/util/loaders/CachedGraphics.h"

namespace vorn::system::layer {

void DrawStackItem::reset() {
  graphics = nullptr;
  initialized = false;
  antialiasing = false;
  position = 0;
}

void DrawStackItem::dispose() {
  graphics = nullptr;
  std::vector<double>().swap(drawData);
  next = nullptr;
}

void DrawStackItem::dropChain(runtime::Ref<DrawStackItem> head) {
  while (head) {
    runtime::Ref<DrawStackItem> following = std::move(head->next);
    head = std::move(following);
  }
}

const runtime::ClassInfo& DrawStackItem::staticClass() {
  static const runtime::ClassInfo info(
      "vorn.system.layer.DrawStackItem", &Object::staticClass(), [](runtime::ClassInfo& c) {
        runtime::ClassBuilder<DrawStackItem>(c)
            .var("graphics", &DrawStackItem::graphics)
            .var("drawData", &DrawStackItem::drawData)
            .var("position", &DrawStackItem::position)
            .var("next", &DrawStackItem::next)
            .var("colored", &DrawStackItem::colored)
            .var("blending", &DrawStackItem::blending)
            .var("initialized", &DrawStackItem::initialized)
            .var("antialiasing", &DrawStackItem::antialiasing)
            .method("reset", &DrawStackItem::reset)
            .method("dispose", &DrawStackItem::dispose)
            .creatable();
      });
  return info;
}

}  // namespace vorn::system::layer
