/*
 * Builds the runtime description of VxPointer, so its position fields and methods can be reached
 * by name. The fields are bound directly to the members: writing _globalScreenX by name changes
 * only that number, and x and screenX follow at the next updatePositions.
 */
#include "vorn/input/VxPointer.h"

#include "runtime/Error.h"
#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/VxObject.h"
#include "vorn/group/VxTypedGroup.h"
#include "vorn/math/VxPoint.h"
#include "vorn/util/LabelValuePair.h"
#include "vorn/util/VxStringUtil.h"

namespace vorn::input {

using math::VxPoint;
using runtime::Dynamic;
using runtime::Ref;

const runtime::ClassInfo& VxPointer::staticClass() {
  // The static local is constructed once, on the first call, and later calls return the same
  // record. A new public member needs its own entry here to be found by name.
  static const runtime::ClassInfo info("vorn.input.VxPointer", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxPointer>(c)
        .var("x", &VxPointer::x)
        .var("y", &VxPointer::y)
        .var("screenX", &VxPointer::screenX)
        .var("screenY", &VxPointer::screenY)
        .var("_globalScreenX", &VxPointer::_globalScreenX)
        .var("_globalScreenY", &VxPointer::_globalScreenY)
        .method(VORN_METHOD(VxPointer, getWorldPosition))
        .method(VORN_METHOD(VxPointer, getScreenPosition))
        .method(VORN_METHOD(VxPointer, toPoint))
        .method(VORN_METHOD(VxPointer, overlaps))
        .method(VORN_METHOD(VxPointer, setGlobalScreenPositionUnsafe))
        .method(VORN_METHOD(VxPointer, updatePositions))
        .method(VORN_METHOD(VxPointer, toString))
        .creatable();
  });
  return info;
}

}  // namespace vorn::input
