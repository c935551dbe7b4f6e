/*
 * Describes the launch modes by name; it registers the addresses of the two statics, because
 * staticInit calls staticClass before it has given them their values.
 */
#include "vorn/effects/particles/VxEmitterMode.h"

#include "runtime/Reflect.h"

namespace vorn::effects::particles {

const runtime::ClassInfo& VxEmitterMode::staticClass() {
  static const runtime::ClassInfo info(
      "vorn.effects.particles.VxEmitterMode", &util::VxEnumValue::staticClass(), [](runtime::ClassInfo& c) {
        runtime::ClassBuilder<VxEmitterMode>(c)
            .staticVar("SQUARE", &VxEmitterMode::SQUARE)
            .staticVar("CIRCLE", &VxEmitterMode::CIRCLE);
      });
  return info;
}

}  // namespace vorn::effects::particles
