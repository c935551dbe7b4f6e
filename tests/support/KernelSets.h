#pragma once
// The kernel sets this processor has, for the tests that hold each to the
// scalar set or to the rasterizer's general path.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Context.h"
#include "platform/display/RasterKernels.h"
#include "platform/display/Rasterizer.h"

namespace kernel_sets {

using platform::display::raster::Kernels;
using platform::display::raster::KernelSet;

// Every set the processor has, the scalar one first.
inline std::vector<KernelSet> present() {
  std::vector<KernelSet> sets;
  for (KernelSet k : {KernelSet::Scalar, KernelSet::Sse2, KernelSet::Avx2, KernelSet::Avx512})
    if (platform::display::raster::kernelsOf(k)) sets.push_back(k);
  return sets;
}

// body(k) for each set the processor has but the scalar one, traced with its name.
inline void eachVectorSet(const std::function<void(const Kernels&)>& body) {
  for (KernelSet set : present()) {
    if (set == KernelSet::Scalar) continue;
    const Kernels& k = *platform::display::raster::kernelsOf(set);
    SCOPED_TRACE(k.name);
    body(k);
  }
}

// draw() by the general path with the scalar kernels, then by the fast paths
// with each set: each set's picture must be the first, byte for byte (kept in
// *reference when asked for). The default kernels are put back after.
inline ::testing::AssertionResult eachSetDrawsTheGeneralPicture(const std::function<std::vector<uint32_t>()>& draw,
                                                                std::vector<uint32_t>* reference = nullptr) {
  using platform::display::Rasterizer;
  Rasterizer::setFastPaths(false);
  Rasterizer::useKernels(KernelSet::Scalar);
  const std::vector<uint32_t> general = draw();
  Rasterizer::setFastPaths(true);
  if (reference) *reference = general;
  ::testing::AssertionResult result = ::testing::AssertionSuccess();
  for (KernelSet set : present()) {
    Rasterizer::useKernels(set);
    const std::vector<uint32_t> fast = draw();
    size_t first = fast.size(), differing = 0;
    for (size_t i = 0; i < fast.size() && i < general.size(); ++i)
      if (fast[i] != general[i] && differing++ == 0) first = i;
    if (fast.size() != general.size()) {
      result = ::testing::AssertionFailure() << Rasterizer::kernelsName() << ": " << fast.size() << " pixels, not "
                                             << general.size();
      break;
    }
    if (differing > 0) {
      result = ::testing::AssertionFailure() << Rasterizer::kernelsName() << ": " << differing
                                             << " pixels unlike the general path's, the first at " << first << ": "
                                             << std::hex << fast[first] << " for " << general[first];
      break;
    }
  }
  platform::Context::stop();
  return result;
}

}  // namespace kernel_sets
