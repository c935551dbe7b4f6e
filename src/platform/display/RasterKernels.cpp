#include "platform/display/RasterKernels.h"

#include <cstddef>

#include "platform/display/RasterKernelSets.h"

namespace platform::display::raster {

namespace {

// Every set's table, made on first use: each starts as the one below it.
struct Tables {
  Kernels sets[4];
  bool present[4] = {};
  Tables() {
    fillScalar(sets[0]);
    present[0] = true;
#if defined(VORN_X86_KERNELS)
    bool (*const fills[3])(Kernels&) = {fillSse2, fillAvx2, fillAvx512};
    for (int k = 1; k < 4; ++k) {
      sets[k] = sets[k - 1];
      present[k] = present[k - 1] && fills[k - 1](sets[k]);
    }
#endif
  }
};

}  // namespace

void fillPixels(uint32_t* dst, size_t n, uint32_t v) {
#if defined(__x86_64__)
  if (n >= 256) {
    asm volatile("rep stosl" : "+D"(dst), "+c"(n) : "a"(v) : "memory");
    return;
  }
#endif
  for (size_t i = 0; i < n; ++i) dst[i] = v;
}

const Kernels* kernelsOf(KernelSet set) {
  static const Tables tables;
  const int k = static_cast<int>(set);
  return k >= 0 && k < 4 && tables.present[k] ? &tables.sets[k] : nullptr;
}

const Kernels& bestKernels() {
  static const Kernels* best = kernelsOf(bestKernelSet());
  return *best;
}

KernelSet bestKernelSet() {
  if (kernelsOf(KernelSet::Avx512)) return KernelSet::Avx512;
  return kernelsOf(KernelSet::Avx2) ? KernelSet::Avx2 : KernelSet::Sse2;
}

}  // namespace platform::display::raster
