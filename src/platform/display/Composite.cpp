#include <cmath>

#include "platform/display/RasterPixel.h"
#include "platform/display/Rasterizer.h"

namespace platform::display {

namespace {

double unit(double v) { return v > 1 ? 1 : (v > 0 ? v : 0); }  // NaN reads as 0

uint32_t toByte(double v) {
  double x = std::floor(v * 255 + 0.5);
  if (!(x > 0)) return 0;
  return x >= 255 ? 255 : static_cast<uint32_t>(x);
}

double channel(uint32_t argb, int shift) { return ((argb >> shift) & 0xFF) / 255.0; }

using raster::blendChannel;

}  // namespace

uint32_t Rasterizer::composite(uint32_t dest, bool destOpaque, double r, double g, double b, double a,
                               BlendMode blend) {
  double as = unit(a);
  if (as == 0) return dest;  // a covered pixel with nothing to add stays as it was
  const double src[3] = {unit(r), unit(g), unit(b)};
  const int shifts[3] = {16, 8, 0};
  uint32_t out = 0;
  if (destOpaque) {
    // The general formula with a destination alpha of exactly 1, kept in its
    // reduced form so that no division by a rounded 1 creeps in.
    for (int i = 0; i < 3; ++i) {
      double d = channel(dest, shifts[i]);
      double co = as * blendChannel(blend, src[i], d) + (1 - as) * d;
      out |= toByte(co) << shifts[i];
    }
    return out | 0xFF000000u;
  }
  double ad = channel(dest, 24);
  double ao = as + ad * (1 - as);
  if (ao == 0) return 0;
  for (int i = 0; i < 3; ++i) {
    double s = src[i];
    double d = channel(dest, shifts[i]);
    double co = (as * (1 - ad) * s + as * ad * blendChannel(blend, s, d) + (1 - as) * ad * d) / ao;
    out |= toByte(co) << shifts[i];
  }
  return out | (toByte(ao) << 24);
}

}  // namespace platform::display
