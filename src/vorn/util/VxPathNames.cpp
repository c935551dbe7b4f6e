/*
 * Describes VxPath for use by name, covering its fields, mode constants, shared statics, methods
 * and creation through init. The description is built once, on the first call, and the same object
 * is returned from then on; VxPath::staticInit makes that call during start-up.
 */
#include "vorn/util/VxPath.h"

#include "runtime/NativeFunction.h"
#include "runtime/Reflect.h"
#include "vorn/VxObject.h"
#include "vorn/math/VxPoint.h"
#include "vorn/util/VxPathManager.h"

namespace vorn::util {

// By name the node list is an array of points, and the end callback a
// function value called with the path.
const runtime::ClassInfo& VxPath::staticClass() {
  using runtime::Dynamic;
  static const runtime::ClassInfo info("vorn.util.VxPath", &Object::staticClass(), [](runtime::ClassInfo& c) {
    // Fields are bound straight to the members, so a value set by name goes past the checks in
    // start and restart: a negative speed is not made positive, and setting active does not
    // register the path with the manager. The mode constants are served by functions that return
    // their value, while manager and _point are bound to the static variables themselves.
    runtime::ClassBuilder<VxPath>(c)
        .var("nodes", &VxPath::nodes)
        .var("object", &VxPath::object)
        .var("speed", &VxPath::speed)
        .var("angle", &VxPath::angle)
        .var("autoCenter", &VxPath::autoCenter)
        .var("active", &VxPath::active)
        .var("onComplete", &VxPath::onComplete)
        .var("nodeIndex", &VxPath::nodeIndex)
        .var("finished", &VxPath::finished)
        .var("_mode", &VxPath::_mode)
        .var("_inc", &VxPath::_inc)
        .var("_autoRotate", &VxPath::_autoRotate)
        .var("_inManager", &VxPath::_inManager)
        .staticProp("FORWARD", [] { return Dynamic(FORWARD); })
        .staticProp("BACKWARD", [] { return Dynamic(BACKWARD); })
        .staticProp("LOOP_FORWARD", [] { return Dynamic(LOOP_FORWARD); })
        .staticProp("LOOP_BACKWARD", [] { return Dynamic(LOOP_BACKWARD); })
        .staticProp("YOYO", [] { return Dynamic(YOYO); })
        .staticProp("HORIZONTAL_ONLY", [] { return Dynamic(HORIZONTAL_ONLY); })
        .staticProp("VERTICAL_ONLY", [] { return Dynamic(VERTICAL_ONLY); })
        .staticVar("manager", &VxPath::manager)
        .staticVar("_point", &VxPath::_point)
        .method(VORN_METHOD(VxPath, reset))
        .method(VORN_METHOD(VxPath, start))
        .method(VORN_METHOD(VxPath, restart))
        .method(VORN_METHOD(VxPath, setNode))
        .method(VORN_METHOD(VxPath, update))
        .method(VORN_METHOD(VxPath, advancePath))
        .method(VORN_METHOD(VxPath, cancel))
        .method(VORN_METHOD(VxPath, destroy))
        .method(VORN_METHOD(VxPath, add))
        .method(VORN_METHOD(VxPath, addAt))
        .method(VORN_METHOD(VxPath, addPoint), runtime::required(0))
        .method(VORN_METHOD(VxPath, addPointAt), runtime::required(0))
        .method(VORN_METHOD(VxPath, remove))
        .method(VORN_METHOD(VxPath, removeAt))
        .method(VORN_METHOD(VxPath, head))
        .method(VORN_METHOD(VxPath, tail))
        .creatable(VORN_INIT(VxPath));
  });
  return info;
}

}  // namespace vorn::util
