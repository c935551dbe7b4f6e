/*
 * Makes CameraFrontEnd's list, background colour and methods reachable by name through reflection.
 * Reads and writes of the colour go through the same getter and setter as native calls, so a write
 * by name colours every listed camera.
 */
#include "vorn/system/frontEnds/CameraFrontEnd.h"

#include "runtime/NativeFunction.h"
#include "runtime/Reflect.h"
#include "vorn/VxCameraShakeDirection.h"

namespace vorn::system::frontEnds {

const runtime::ClassInfo& CameraFrontEnd::staticClass() {
  using runtime::Dynamic;
  using runtime::required;
  // Initialised on the first call and shared by all later ones.
  static const runtime::ClassInfo info(
      "vorn.system.frontEnds.CameraFrontEnd", &Object::staticClass(), [](runtime::ClassInfo& c) {
        // Reading "list" before init gives an empty Dynamic, but writing it dereferences the list,
        // so init must have run. The inline add has no entry of its own; by name the method is
        // add_vorn_VxCamera.
        runtime::ClassBuilder<CameraFrontEnd>(c)
            .accessors(
                "list",
                [](CameraFrontEnd& f) { return f.list ? runtime::toDynamic(*f.list) : Dynamic(); },
                // Replaced in place: the default camera list shares the array.
                [](CameraFrontEnd& f, const Dynamic& v) { *f.list = runtime::castDynamic<VxBasic::CameraList>(v); })
            .accessors("bgColor", &CameraFrontEnd::get_bgColor, &CameraFrontEnd::set_bgColor)
            .method(VORN_METHOD(CameraFrontEnd, add_vorn_VxCamera), required(0))
            .method(VORN_METHOD(CameraFrontEnd, remove), required(0))
            .method(VORN_METHOD(CameraFrontEnd, reset))
            .method(VORN_METHOD(CameraFrontEnd, flash))
            .method(VORN_METHOD(CameraFrontEnd, fade))
            .method(VORN_METHOD(CameraFrontEnd, shake))
            .method(VORN_METHOD(CameraFrontEnd, lock))
            .method(VORN_METHOD(CameraFrontEnd, render))
            .method(VORN_METHOD(CameraFrontEnd, unlock))
            .method(VORN_METHOD(CameraFrontEnd, update))
            .method(VORN_METHOD(CameraFrontEnd, get_bgColor))
            .method(VORN_METHOD(CameraFrontEnd, set_bgColor))
            .creatable();
      });
  return info;
}

}  // namespace vorn::system::frontEnds
