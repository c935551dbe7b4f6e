#include "platform/display/RasterPixel.h"
#include "platform/display/Rasterizer.h"

namespace platform::display {

uint32_t Rasterizer::composite(uint32_t dest, bool destOpaque, double r, double g, double b, double a,
                               BlendMode blend) {
  using namespace raster;
  uint32_t a8 = store255(clamp01(a));
  if (a8 == 0) return dest;  // a covered pixel with nothing to add stays as it was
  uint32_t src = a8 << 24 | store255(clamp01(r)) << 16 | store255(clamp01(g)) << 8 | store255(clamp01(b));
  return compositeBytes(dest, destOpaque, src, blend);
}

}  // namespace platform::display
