#include "vorn/tweens/motion/Motion.h"

#include "runtime/Reflect.h"
#include "vorn/VxObject.h"

namespace vorn::tweens::motion {

using runtime::Dynamic;
using runtime::Ref;

void Motion::init(const Ref<runtime::Record>& options) {
  x = 0;
  y = 0;
  VxTween::init(options);
}

void Motion::destroy() {
  VxTween::destroy();
  _object = nullptr;
}

void Motion::update() {
  VxTween::update();
  postUpdate();
}

Ref<Motion> Motion::setObject(const Ref<VxObject>& object) {
  _object = object;
  if (object) object->set_immovable(true);
  return self<Motion>();
}

void Motion::postUpdate() {
  // Held here: the object's setters may end this motion, which drops `_object`.
  if (Ref<VxObject> object = _object) object->setPosition(x, y);
}

const runtime::ClassInfo& Motion::staticClass() {
  using runtime::CallArgs;
  static const runtime::ClassInfo info(
      "vorn.tweens.motion.Motion", &VxTween::staticClass(), [](runtime::ClassInfo& c) {
        runtime::ClassBuilder<Motion>(c)
            .var("x", &Motion::x)
            .var("y", &Motion::y)
            .var("_object", &Motion::_object)
            .method("setObject",
                    [](Motion& m, const CallArgs& a) { return Dynamic(m.setObject(a.obj<VxObject>(0))); })
            .method("postUpdate", &Motion::postUpdate)
            .method("update", &Motion::update)
            .method("destroy", &Motion::destroy)
            .creatable();
      });
  return info;
}

}  // namespace vorn::tweens::motion
