/*
 * Builds one table of function pointers per kernel set and chooses among them. The tables live in
 * a static inside kernelsOf, so the first lookup there builds them all. The default choice is read
 * from the environment and then kept, and fillPixels stores through it.
 */
#include "platform/display/RasterKernels.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/PlatformError.h"
#include "platform/display/RasterKernelSets.h"

namespace platform::display::raster {

namespace {

constexpr int kSets = 4;
constexpr const char* kNames[kSets] = {"scalar", "sse2", "avx2", "avx512"};

// Every set's table, made on first use: each starts as the one below it.
struct Tables {
  Kernels sets[kSets];
  bool present[kSets] = {};
  Tables() {
    fillScalar(sets[0]);
    present[0] = true;
#if defined(VORN_X86_KERNELS)
    bool (*const fills[kSets - 1])(Kernels&) = {fillSse2, fillAvx2, fillAvx512};
    for (int k = 1; k < kSets; ++k) {
      sets[k] = sets[k - 1];
      // A set counts only if the one below it does: without avx2, avx512 is not tried and
      // kernelsOf gives null for both.
      present[k] = present[k - 1] && fills[k - 1](sets[k]);
    }
#endif
    for (int k = 0; k < kSets; ++k) sets[k].name = kNames[k];
  }
};

}  // namespace

void fillPixels(uint32_t* dst, size_t n, uint32_t v) { defaultKernels().store(dst, n, v); }

const Kernels* kernelsOf(KernelSet set) {
  static const Tables tables;
  const int k = static_cast<int>(set);
  return k >= 0 && k < kSets && tables.present[k] ? &tables.sets[k] : nullptr;
}

const Kernels& bestKernels() {
  static const Kernels* best = kernelsOf(bestKernelSet());
  return *best;
}

KernelSet bestKernelSet() {
  // Stops at 0 at the latest, since the scalar set is always present, so bestKernels never
  // dereferences null.
  int k = kSets - 1;
  while (k > 0 && !kernelsOf(static_cast<KernelSet>(k))) --k;
  return static_cast<KernelSet>(k);
}

const Kernels& kernelsNamed(const char* value) {
  if (!value || !*value) return bestKernels();
  for (int k = 0; k < kSets; ++k) {
    if (std::strcmp(value, kNames[k]) != 0) continue;
    if (const Kernels* set = kernelsOf(static_cast<KernelSet>(k))) return *set;
    throw PlatformError(std::string("VORN_KERNELS=") + value + ": this processor has no " + value + " kernels");
  }
  throw PlatformError(std::string("VORN_KERNELS=") + value + ": no such kernels (scalar, sse2, avx2 or avx512)");
}

const Kernels& defaultKernels() {
  // If kernelsNamed throws, the static stays uninitialized and the next call reads the variable
  // again.
  static const Kernels& chosen = kernelsNamed(std::getenv("VORN_KERNELS"));
  return chosen;
}

}  // namespace platform::display::raster
