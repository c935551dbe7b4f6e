#include "vorn/effects/VxFlicker.h"

#include "runtime/Reflect.h"

namespace vorn::effects {

void VxFlicker::destroy() {
  object = nullptr;
  timer = nullptr;
  completionCallback = nullptr;
  progressCallback = nullptr;
}

void VxFlicker::flicker(const runtime::Ref<runtime::Object>&, double, double, bool, bool, FlickerCallback,
                        FlickerCallback) {}

bool VxFlicker::isFlickering(const runtime::Ref<runtime::Object>&) { return false; }

void VxFlicker::stopFlickering(const runtime::Ref<runtime::Object>&) {}

void VxFlicker::staticInit() {
  _pool = runtime::make<util::VxPool<VxFlicker>>(&staticClass());
}

const runtime::ClassInfo& VxFlicker::staticClass() {
  using runtime::CallArgs;
  using runtime::Dynamic;
  static const runtime::ClassInfo info("vorn.effects.VxFlicker", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxFlicker>(c)
        .var("object", &VxFlicker::object)
        .var("timer", &VxFlicker::timer)
        .staticVar("_pool", &VxFlicker::_pool)
        .method("destroy", &VxFlicker::destroy)
        .creatable();
  });
  return info;
}

}  // namespace vorn::effects
