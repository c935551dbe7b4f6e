/*
 * Describes the moving box class to the runtime by name, so that its constants, fields and methods
 * can be reached through reflection. One record is made on the first call of staticClass, linked
 * to the record of the base class, and a builder fills it in entry by entry. Plain fields are
 * bound directly, while a field with a setter is bound together with it, so a write by name goes
 * through the same checks and side effects as a direct call of the setter.
 */
#include "vorn/VxObject.h"

#include "runtime/Reflect.h"
#include "vorn/VxCamera.h"
#include "vorn/math/VxPoint.h"
#include "vorn/math/VxRect.h"

namespace vorn {

// Returns the same record on every call. The function-local static is initialised once, even when
// several threads arrive together, and the base class's staticClass is evaluated as an argument,
// so the parent record exists before this one is constructed.
const runtime::ClassInfo& VxObject::staticClass() {
  using runtime::Dynamic;
  using runtime::required;
  // A pointer such as &VxObject::set_x refers to a virtual method, so a write by name reaches the
  // override of a subclass. The read side of these entries names the field itself, so an
  // overridden get_width is not consulted there. The direction constants are constexpr and are
  // offered as getters that wrap the value, while SEPARATE_BIAS is bound by its address and can be
  // changed.
  static const runtime::ClassInfo info("vorn.VxObject", &VxBasic::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxObject>(c)
        .staticVar("SEPARATE_BIAS", &VxObject::SEPARATE_BIAS)
        .staticProp("LEFT", [] { return Dynamic(LEFT); })
        .staticProp("RIGHT", [] { return Dynamic(RIGHT); })
        .staticProp("UP", [] { return Dynamic(UP); })
        .staticProp("DOWN", [] { return Dynamic(DOWN); })
        .staticProp("NONE", [] { return Dynamic(NONE); })
        .staticProp("CEILING", [] { return Dynamic(CEILING); })
        .staticProp("FLOOR", [] { return Dynamic(FLOOR); })
        .staticProp("WALL", [] { return Dynamic(WALL); })
        .staticProp("ANY", [] { return Dynamic(ANY); })
        .staticVar("_firstSeparateVxRect", &VxObject::_firstSeparateVxRect)
        .staticVar("_secondSeparateVxRect", &VxObject::_secondSeparateVxRect)
        .prop("x", &VxObject::x, &VxObject::set_x)
        .prop("y", &VxObject::y, &VxObject::set_y)
        .prop("width", &VxObject::width, &VxObject::set_width)
        .prop("height", &VxObject::height, &VxObject::set_height)
        // Null leaves the choice to the camera again; the setter takes only a flag.
        .accessors(
            "pixelPerfectRender", &VxObject::get_pixelPerfectRender,
            [](VxObject& o, const std::optional<bool>& v) {
              // Tests whether a value is present, not whether it is true: a present false goes to
              // the setter as false, and only an empty optional clears the field. Clearing writes
              // the field directly, so an override of set_pixelPerfectRender does not see it.
              if (v)
                o.set_pixelPerfectRender(*v);
              else
                o.pixelPerfectRender.reset();
            })
        .prop("angle", &VxObject::angle, &VxObject::set_angle)
        .prop("moves", &VxObject::moves, &VxObject::set_moves)
        .prop("immovable", &VxObject::immovable, &VxObject::set_immovable)
        .accessors("solid", &VxObject::get_solid, &VxObject::set_solid)
        .var("scrollFactor", &VxObject::scrollFactor)
        .var("velocity", &VxObject::velocity)
        .var("acceleration", &VxObject::acceleration)
        .var("drag", &VxObject::drag)
        .var("maxVelocity", &VxObject::maxVelocity)
        .var("last", &VxObject::last)
        .var("mass", &VxObject::mass)
        .var("elasticity", &VxObject::elasticity)
        .var("angularVelocity", &VxObject::angularVelocity)
        .var("angularAcceleration", &VxObject::angularAcceleration)
        .var("angularDrag", &VxObject::angularDrag)
        .var("maxAngular", &VxObject::maxAngular)
        .var("health", &VxObject::health)
        .var("touching", &VxObject::touching)
        .var("wasTouching", &VxObject::wasTouching)
        .var("allowCollisions", &VxObject::allowCollisions)
        .var("collisonXDrag", &VxObject::collisonXDrag)
        .accessors("_point", &VxObject::get_point)
        .method(VORN_METHOD(VxObject, initVars))
        .method(VORN_METHOD(VxObject, initMotionVars))
        .method(VORN_METHOD(VxObject, updateMotion))
        .method(VORN_METHOD(VxObject, overlaps), required(0))
        .method(VORN_METHOD(VxObject, overlapsCallback), required(0))
        .method(VORN_METHOD(VxObject, overlapsAt), required(2))
        .method(VORN_METHOD(VxObject, overlapsAtCallback), required(0))
        .method(VORN_METHOD(VxObject, overlapsPoint), required(0))
        .method(VORN_METHOD(VxObject, inWorldBounds))
        .method(VORN_METHOD(VxObject, getScreenXY))
        .method(VORN_METHOD(VxObject, getMidpoint))
        .method(VORN_METHOD(VxObject, reset))
        .method(VORN_METHOD(VxObject, isOnScreen))
        .method(VORN_METHOD(VxObject, isPixelPerfectRender))
        .method(VORN_METHOD(VxObject, isTouching))
        .method(VORN_METHOD(VxObject, justTouched))
        .method(VORN_METHOD(VxObject, hurt))
        .method(VORN_METHOD(VxObject, setPosition))
        .method(VORN_METHOD(VxObject, setSize))
        .method(VORN_METHOD(VxObject, toPoint))
        .method(VORN_METHOD(VxObject, toRect))
        .method(VORN_METHOD(VxObject, set_x))
        .method(VORN_METHOD(VxObject, set_y))
        .method(VORN_METHOD(VxObject, set_width))
        .method(VORN_METHOD(VxObject, set_height))
        .method(VORN_METHOD(VxObject, get_width))
        .method(VORN_METHOD(VxObject, get_height))
        .method(VORN_METHOD(VxObject, get_solid))
        .method(VORN_METHOD(VxObject, set_solid))
        .method(VORN_METHOD(VxObject, set_angle))
        .method(VORN_METHOD(VxObject, set_moves))
        .method(VORN_METHOD(VxObject, set_immovable))
        .method(VORN_METHOD(VxObject, set_pixelPerfectRender))
        .method(VORN_METHOD(VxObject, separate), required(0, 1))
        .method(VORN_METHOD(VxObject, separateX), required(0, 1))
        .method(VORN_METHOD(VxObject, separateY), required(0, 1))
        .creatable(VORN_INIT(VxObject));
  });
  // The record has static storage, so callers may keep the reference or its address for as long as
  // the program runs normally.
  return info;
}

}  // namespace vorn
