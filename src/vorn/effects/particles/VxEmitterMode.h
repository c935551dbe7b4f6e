#pragma once
// How an emitter draws launch velocities: SQUARE draws x and y from their own
// bounds; CIRCLE draws a direction and a speed. Values are shared and compared
// by identity.

#include "vorn/util/VxEnumValue.h"

namespace vorn::effects::particles {

class VxEmitterMode : public util::VxEnumValue {
  VORN_CLASS()
 public:
  static inline runtime::Ref<VxEmitterMode> SQUARE;
  static inline runtime::Ref<VxEmitterMode> CIRCLE;

  // Makes the values afresh; part of the bootstrap of statics.
  static void staticInit();
};

}  // namespace vorn::effects::particles
