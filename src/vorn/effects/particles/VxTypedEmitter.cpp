#include "vorn/effects/particles/VxTypedEmitter.h"

namespace vorn::effects::particles {

// The emitter of plain particles is compiled once, here.
template class VxTypedEmitter<VxParticle>;

}  // namespace vorn::effects::particles
