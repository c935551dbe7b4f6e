/*
 * Creates the two launch modes anew, so a mode kept from an earlier call matches neither.
 */
#include "vorn/effects/particles/VxEmitterMode.h"

#include "runtime/Reflect.h"

namespace vorn::effects::particles {

void VxEmitterMode::staticInit() {
  staticClass();
  SQUARE = runtime::make<VxEmitterMode>(0, "SQUARE");
  CIRCLE = runtime::make<VxEmitterMode>(1, "CIRCLE");
}

}  // namespace vorn::effects::particles
