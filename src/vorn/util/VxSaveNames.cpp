/*
 * Describes VxSave to the runtime's reflection, so that its slot can be created, bound, flushed
 * and inspected by name, with the same members that compiled callers use.
 */
#include "vorn/util/VxSave.h"

#include "platform/storage/SharedObject.h"
#include "runtime/NativeFunction.h"
#include "runtime/Reflect.h"

namespace vorn::util {

// By name the completion callback is a function value called with whether
// the slot was written.
const runtime::ClassInfo& VxSave::staticClass() {
  using runtime::Dynamic;
  static const runtime::ClassInfo info("vorn.util.VxSave", &Object::staticClass(), [](runtime::ClassInfo& c) {
    // The name goes through accessors because an empty string has to read as null. Assigning it
    // changes the string alone and leaves _sharedObject as it was, so moving to another slot takes
    // bind. The failure flag and savingWorks are not registered.
    runtime::ClassBuilder<VxSave>(c)
        .var("data", &VxSave::data)
        // Unbound, the name reads null.
        .accessors(
            "name", [](VxSave& s) { return s.name.empty() ? Dynamic() : Dynamic(s.name); },
            [](VxSave& s, const Dynamic& v) { s.name = runtime::castDynamic<std::string>(v); })
        .var("_sharedObject", &VxSave::_sharedObject)
        .var("_onComplete", &VxSave::_onComplete)
        .var("_closeRequested", &VxSave::_closeRequested)
        .staticProp("SUCCESS", [] { return Dynamic(SUCCESS); })
        .staticProp("PENDING", [] { return Dynamic(PENDING); })
        .staticProp("ERROR", [] { return Dynamic(ERROR); })
        .method(VORN_METHOD(VxSave, destroy))
        .method(VORN_METHOD(VxSave, bind))
        .method(VORN_METHOD(VxSave, close))
        .method(VORN_METHOD(VxSave, flush))
        .method(VORN_METHOD(VxSave, erase))
        .method(VORN_METHOD(VxSave, onDone))
        .method(VORN_METHOD(VxSave, checkBinding))
        .creatable(VORN_INIT(VxSave));
  });
  return info;
}

}  // namespace vorn::util
