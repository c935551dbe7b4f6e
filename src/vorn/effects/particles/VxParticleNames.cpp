/*
 * Describes the particle to the runtime by name, on top of the sprite's own description. The
 * lifespan, the use flags, the ranges and the step size are registered as member pointers, so
 * access by name works on the particle's own fields. Of the methods, onEmit and reset are added
 * here.
 */
#include "vorn/effects/particles/VxParticle.h"

#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/animation/VxAnimation.h"
#include "vorn/animation/VxAnimationController.h"
#include "vorn/util/VxColor.h"
#include "vorn/util/VxDestroyUtil.h"

namespace vorn::effects::particles {

using math::VxPoint;
using runtime::make;
using runtime::Ref;

const runtime::ClassInfo& VxParticle::staticClass() {
  using runtime::Dynamic;
  // An emitter keeps the address of this object in particleClass, so it has to stay in one place
  // between calls, which a function static does.
  static const runtime::ClassInfo info(
      "vorn.effects.particles.VxParticle", &VxSprite::staticClass(), [](runtime::ClassInfo& c) {
        // The closing creatable matters to emitters: newParticle asks canCreate first and gives
        // null otherwise, which ends the filling of the group.
        runtime::ClassBuilder<VxParticle>(c)
            .var("lifespan", &VxParticle::lifespan)
            .var("age", &VxParticle::age)
            .var("percent", &VxParticle::percent)
            .var("useVelocity", &VxParticle::useVelocity)
            .var("useAngularVelocity", &VxParticle::useAngularVelocity)
            .var("useScale", &VxParticle::useScale)
            .var("useAlpha", &VxParticle::useAlpha)
            .var("useColor", &VxParticle::useColor)
            .var("useDrag", &VxParticle::useDrag)
            .var("useAcceleration", &VxParticle::useAcceleration)
            .var("useElasticity", &VxParticle::useElasticity)
            .var("useHitbox", &VxParticle::useHitbox)
            .var("velocityRange", &VxParticle::velocityRange)
            .var("angularVelocityRange", &VxParticle::angularVelocityRange)
            .var("scaleRange", &VxParticle::scaleRange)
            .var("alphaRange", &VxParticle::alphaRange)
            .var("colorRange", &VxParticle::colorRange)
            .var("dragRange", &VxParticle::dragRange)
            .var("accelerationRange", &VxParticle::accelerationRange)
            .var("elasticityRange", &VxParticle::elasticityRange)
            .var("_delta", &VxParticle::_delta)
            .method(VORN_METHOD(VxParticle, onEmit))
            .method(VORN_METHOD(VxParticle, reset))
            .creatable();
      });
  return info;
}

}  // namespace vorn::effects::particles
