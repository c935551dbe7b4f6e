/*
 * Keeps the rasterizer's switches in the RasterScratch that scratch() fetches from the context, so
 * setters and getters share one state with the drawing code.
 */
#include "platform/display/Rasterizer.h"

#include "platform/Context.h"
#include "platform/display/RasterKernels.h"
#include "platform/display/RasterScratch.h"

namespace platform::display {

namespace raster {
RasterScratch& scratch() { return Context::state<RasterScratch>(); }
}  // namespace raster

using namespace raster;

void Rasterizer::setFastPaths(bool on) { scratch().fastPaths = on; }
bool Rasterizer::fastPaths() { return scratch().fastPaths; }

bool Rasterizer::useKernels(raster::KernelSet set) {
  const Kernels* k = kernelsOf(set);
  // Stored only when non-null, since kernelsName() reads through this pointer without a test.
  if (k) scratch().kernels = k;
  return k != nullptr;
}

const char* Rasterizer::kernelsName() { return scratch().kernels->name; }

}  // namespace platform::display
