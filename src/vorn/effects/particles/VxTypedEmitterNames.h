/*
 * Builds the table that lets an emitter's fields and methods be reached by name. The group class
 * for the same particle type is its parent, so group operations such as add are not repeated here.
 * Code that instantiates staticClass needs this template definition in view.
 */
#pragma once
// The members by name of an emitter, for any particle class.

#include "runtime/Reflect.h"
#include "vorn/effects/particles/VxTypedEmitter.h"

namespace vorn::effects::particles {

// Each T gets its own table, yet the name string is the same for all, so the name alone does not
// tell the particle class.
template <class T>
const runtime::ClassInfo& VxTypedEmitter<T>::staticClass() {
  using E = VxTypedEmitter;
  // Built once, on the first call; the parent's staticClass() runs as an argument, so the parent
  // table is there first.
  static const runtime::ClassInfo info(
      "vorn.effects.particles.VxTypedEmitter", &group::VxTypedGroup<T>::staticClass(), [](runtime::ClassInfo& c) {
        // The var entries bind fields by member pointer, while a write to solid by name runs
        // set_solid.
        runtime::ClassBuilder<E>(c)
            .var("particleClass", &E::particleClass)
            .var("emitting", &E::emitting)
            .var("frequency", &E::frequency)
            .var("blend", &E::blend)
            .var("x", &E::x)
            .var("y", &E::y)
            .var("width", &E::width)
            .var("height", &E::height)
            .var("launchMode", &E::launchMode)
            .var("velocity", &E::velocity)
            .var("angularVelocity", &E::angularVelocity)
            .var("angle", &E::angle)
            .var("ignoreAngularVelocity", &E::ignoreAngularVelocity)
            .var("launchAngle", &E::launchAngle)
            .var("lifespan", &E::lifespan)
            .var("scale", &E::scale)
            .var("alpha", &E::alpha)
            .var("color", &E::color)
            .var("drag", &E::drag)
            .var("acceleration", &E::acceleration)
            .var("elasticity", &E::elasticity)
            .var("immovable", &E::immovable)
            .var("useHitbox", &E::useHitbox)
            .var("allowCollisions", &E::allowCollisions)
            .accessors("solid", &E::get_solid, &E::set_solid)
            .var("_quantity", &E::_quantity)
            .var("_explode", &E::_explode)
            .var("_timer", &E::_timer)
            .var("_counter", &E::_counter)
            .var("_point", &E::_point)
            .var("_waitForKill", &E::_waitForKill)
            .method(VORN_METHOD(E, loadParticles))
            .method(VORN_METHOD(E, makeParticles))
            .method(VORN_METHOD(E, start))
            .method(VORN_METHOD(E, emitParticle))
            .method(VORN_METHOD(E, focusOn))
            .method(VORN_METHOD(E, get_solid))
            .method(VORN_METHOD(E, set_solid))
            .creatable(VORN_INIT(E));
      });
  return info;
}

}  // namespace vorn::effects::particles
