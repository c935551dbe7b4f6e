/*
 * Describes VxBasic to the runtime's reflection, so that its fields, accessors and methods can be
 * reached by name. The four flags are read straight from their fields but written through their
 * setters.
 */
#include "vorn/VxBasic.h"

#include "runtime/Reflect.h"
#include "vorn/VxCamera.h"

namespace vorn {

const runtime::ClassInfo& VxBasic::staticClass() {
  // Built once, at the first call. Object's table is made first, as it is an argument of this
  // constructor.
  static const runtime::ClassInfo info("vorn.VxBasic", &Object::staticClass(), [](runtime::ClassInfo& c) {
    // A pointer to a virtual member dispatches when called, so writing a flag by name still runs a
    // subclass's setter.
    runtime::ClassBuilder<VxBasic>(c)
        .var("ID", &VxBasic::ID)
        .prop("active", &VxBasic::active, &VxBasic::set_active)
        .prop("visible", &VxBasic::visible, &VxBasic::set_visible)
        .prop("alive", &VxBasic::alive, &VxBasic::set_alive)
        .prop("exists", &VxBasic::exists, &VxBasic::set_exists)
        .var("vornType", &VxBasic::vornType)
        .var("_cameras", &VxBasic::_cameras)
        .accessors("camera", &VxBasic::get_camera, &VxBasic::set_camera)
        .accessors("cameras", &VxBasic::get_cameras, &VxBasic::set_cameras)
        .method(VORN_METHOD(VxBasic, destroy))
        .method(VORN_METHOD(VxBasic, kill))
        .method(VORN_METHOD(VxBasic, revive))
        .method(VORN_METHOD(VxBasic, update))
        .method(VORN_METHOD(VxBasic, draw))
        .method(VORN_METHOD(VxBasic, set_visible))
        .method(VORN_METHOD(VxBasic, set_active))
        .method(VORN_METHOD(VxBasic, set_exists))
        .method(VORN_METHOD(VxBasic, set_alive))
        .method(VORN_METHOD(VxBasic, get_camera))
        .method(VORN_METHOD(VxBasic, set_camera))
        .method(VORN_METHOD(VxBasic, get_cameras))
        .method(VORN_METHOD(VxBasic, set_cameras))
        .method(VORN_METHOD(VxBasic, toString))
        .creatable(VORN_INIT(VxBasic));
  });
  return info;
}

}  // namespace vorn
