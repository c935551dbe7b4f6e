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

}  // namespace vorn::tweens::motion
