#pragma once
// Per-pixel colour arithmetic shared by the rasterizer's paths (internal).
//
// A source colour is worked out in doubles (tint, colour transform, alphas)
// and then quantised to 8 bits a channel; compositing is exact integer
// arithmetic on those bytes (see Rasterizer.h). Every path, scalar or vector,
// general or fast, uses these definitions, so none can drift from another.

#include <cmath>
#include <cstdint>

#include "platform/display/BlendMode.h"
#include "platform/geom/ColorTransform.h"

namespace platform::display::raster {

// Clamp to [0, 1]; NaN becomes 0.
inline double clamp01(double v) { return v > 0 ? (v < 1 ? v : 1) : 0; }

// round(v * 255) with round(x) = floor(x + 0.5), clamped to [0, 255].
inline uint32_t store255(double v) {
  double s = v * 255 + 0.5;
  // Truncation is floor for the non-negative values that reach the cast.
  return s >= 1 ? (s < 255 ? static_cast<uint32_t>(s) : 255u) : 0u;
}

// round(x / 255) for 0 <= x <= 65535; x / 255 never ends in exactly one half.
inline uint32_t div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// B(s, d) * 255 * 255 for 8-bit channels s and d.
inline uint32_t blendTerm(BlendMode blend, uint32_t s, uint32_t d) {
  switch (blend) {
    case BlendMode::ADD:
      return (s + d < 255 ? s + d : 255) * 255;
    case BlendMode::MULTIPLY:
      return s * d;
    case BlendMode::SCREEN:
      return 255 * (s + d) - s * d;
    default:
      return s * 255;
  }
}

// NORMAL over an opaque destination; a source alpha of 0 leaves the pixel as it was.
inline uint32_t overOpaque(uint32_t src, uint32_t dest) {
  uint32_t a = src >> 24;
  if (a == 0) return dest;
  uint32_t q = 255 - a;
  return 0xFF000000u | div255(a * ((src >> 16) & 255) + q * ((dest >> 16) & 255)) << 16 |
         div255(a * ((src >> 8) & 255) + q * ((dest >> 8) & 255)) << 8 | div255(a * (src & 255) + q * (dest & 255));
}

// The compositing rule on a straight 8-bit source, rounded half up exactly.
inline uint32_t compositeBytes(uint32_t dest, bool destOpaque, uint32_t src, BlendMode blend) {
  uint32_t a = src >> 24;
  if (a == 0) return dest;
  const int shifts[3] = {16, 8, 0};
  uint32_t out = 0;
  if (destOpaque) {
    if (blend == BlendMode::NORMAL) return overOpaque(src, dest);
    for (int shift : shifts) {
      uint32_t s = (src >> shift) & 255, d = (dest >> shift) & 255;
      uint32_t x = a * blendTerm(blend, s, d) + (255 - a) * d * 255;
      out |= ((x + 32512) / 65025) << shift;
    }
    return out | 0xFF000000u;
  }
  // With alphas in 0..255: alpha out * 255 * 255 = o, colour out * 255 = n / (255 * o).
  uint64_t ad = dest >> 24;
  uint64_t o = 255 * a + ad * (255 - a);
  if (o == 0) return 0;
  for (int shift : shifts) {
    uint64_t s = (src >> shift) & 255, d = (dest >> shift) & 255;
    uint64_t n = a * (255 - ad) * s * 255 + a * ad * blendTerm(blend, uint32_t(s), uint32_t(d)) +
                 (255 - a) * ad * d * 255;
    uint64_t c = (2 * n + 255 * o) / (510 * o);
    out |= uint32_t(c < 255 ? c : 255) << shift;
  }
  return out | uint32_t((o + 127) / 255) << 24;
}

// How one primitive turns source colour into what is composited: tint, then
// colour transform, then the display alpha, then the blend.
struct Pipeline {
  double tr = 1, tg = 1, tb = 1, ta = 1;  // tint, clamped
  geom::ColorTransform ct;
  bool ctIdentity = true;
  double alpha = 1;  // display alpha, clamped
  BlendMode blend = BlendMode::NORMAL;
  bool destOpaque = false;
  // Nothing alters the texel: it is composited as it is.
  bool plain = true;

  void finish() {
    ctIdentity = ct.isIdentity();
    plain = tr == 1 && tg == 1 && tb == 1 && ta == 1 && ctIdentity && alpha == 1;
  }
  // NORMAL over an opaque target: the case the vector kernels take.
  bool over() const { return blend == BlendMode::NORMAL && destOpaque; }
};

// A straight source colour (channels in [0, 1]) through the pipeline, quantised.
inline uint32_t quantise(double r, double g, double b, double a, const Pipeline& p) {
  r *= p.tr;
  g *= p.tg;
  b *= p.tb;
  a *= p.ta;
  if (!p.ctIdentity) {
    r = clamp01(r * p.ct.redMultiplier + p.ct.redOffset / 255);
    g = clamp01(g * p.ct.greenMultiplier + p.ct.greenOffset / 255);
    b = clamp01(b * p.ct.blueMultiplier + p.ct.blueOffset / 255);
    a = clamp01(a * p.ct.alphaMultiplier + p.ct.alphaOffset / 255);
  }
  a *= p.alpha;
  uint32_t a8 = store255(a);
  if (a8 == 0) return 0;
  return a8 << 24 | store255(r) << 16 | store255(g) << 8 | store255(b);
}

// A straight texel through the pipeline, quantised.
inline uint32_t mapTexel(uint32_t t, const Pipeline& p) {
  return quantise(((t >> 16) & 255) / 255.0, ((t >> 8) & 255) / 255.0, (t & 255) / 255.0, (t >> 24) / 255.0, p);
}

// Each channel of a texel goes through the pipeline on its own, so a table per
// channel maps a texel exactly as mapTexel() does.
struct TexelTable {
  uint8_t r[256], g[256], b[256], a[256];
  void build(const Pipeline& p) {
    for (uint32_t v = 0; v < 256; ++v) {
      double u = v / 255.0;
      uint32_t q = quantise(u, u, u, u, p);
      a[v] = uint8_t(q >> 24);
      // The colour with a full alpha, so it is not cut away with a zero alpha.
      Pipeline opaque = p;
      opaque.ta = 1;
      opaque.alpha = 1;
      opaque.ct.alphaMultiplier = 1;
      opaque.ct.alphaOffset = 0;
      uint32_t c = quantise(u, u, u, 1, opaque);
      r[v] = uint8_t(c >> 16);
      g[v] = uint8_t(c >> 8);
      b[v] = uint8_t(c);
    }
  }
  uint32_t map(uint32_t t) const {
    uint32_t a8 = a[t >> 24];
    return a8 == 0 ? 0 : a8 << 24 | uint32_t(r[(t >> 16) & 255]) << 16 | uint32_t(g[(t >> 8) & 255]) << 8 | b[t & 255];
  }
};

// The decision for one source value.
struct Source {
  enum Kind { Skip, Store, Blend } kind = Skip;
  uint32_t value = 0;  // the quantised straight source; Store: the pixel to write
};

inline Source decide(uint32_t q, const Pipeline& p) {
  if ((q >> 24) == 0) return Source{};
  if ((q >> 24) == 255 && p.blend == BlendMode::NORMAL) return Source{Source::Store, q};
  return Source{Source::Blend, q};
}

inline Source decideStraight(double r, double g, double b, double a, const Pipeline& p) {
  return decide(quantise(r, g, b, a, p), p);
}

inline void apply(uint32_t& dest, const Source& s, const Pipeline& p) {
  if (s.kind == Source::Store)
    dest = s.value;
  else if (s.kind == Source::Blend)
    dest = compositeBytes(dest, p.destOpaque, s.value, p.blend);
}

}  // namespace platform::display::raster
