#pragma once
// Per-pixel colour arithmetic shared by the rasterizer's paths (internal).
//
// Every path (general or fast) decides a source pixel with the same
// functions here, so the fast paths cannot drift from the general rules.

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

// v / 255 for every 8-bit v: the same doubles as the division, without it.
struct UnitTable {
  double v[256];
  constexpr UnitTable() : v() {
    for (int i = 0; i < 256; ++i) v[i] = i / 255.0;
  }
};
inline constexpr UnitTable kUnit{};

inline double blendChannel(BlendMode blend, double s, double d) {
  switch (blend) {
    case BlendMode::ADD:
      return s + d < 1 ? s + d : 1;
    case BlendMode::MULTIPLY:
      return s * d;
    case BlendMode::SCREEN:
      return s + d - s * d;
    default:
      return s;
  }
}

// The compositing formula on straight colour; the same arithmetic as
// Rasterizer::composite (an opaque destination takes the reduced form, which
// the general one equals there exactly), inlined for the hot loops.
inline uint32_t compositePixel(uint32_t dest, bool destOpaque, double r, double g, double b, double a,
                               BlendMode blend) {
  if (!(a > 0)) return dest;
  const double s[3] = {r, g, b};
  const int shifts[3] = {16, 8, 0};
  uint32_t out = 0;
  if (destOpaque) {
    for (int i = 0; i < 3; ++i) {
      double d = kUnit.v[(dest >> shifts[i]) & 255];
      out |= store255(a * blendChannel(blend, s[i], d) + (1 - a) * d) << shifts[i];
    }
    return out | 0xFF000000u;
  }
  double ad = kUnit.v[dest >> 24];
  double ao = a + ad * (1 - a);
  if (!(ao > 0)) return 0;
  for (int i = 0; i < 3; ++i) {
    double d = kUnit.v[(dest >> shifts[i]) & 255];
    out |= store255((a * (1 - ad) * s[i] + a * ad * blendChannel(blend, s[i], d) + (1 - a) * ad * d) / ao)
           << shifts[i];
  }
  return out | store255(ao) << 24;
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
  // Nothing alters the texel: an opaque texel is stored as it is.
  bool plain = true;

  void finish() {
    ctIdentity = ct.isIdentity();
    plain = tr == 1 && tg == 1 && tb == 1 && ta == 1 && ctIdentity && alpha == 1 && blend == BlendMode::NORMAL;
  }
};

// The decision for one source value.
struct Source {
  enum Kind { Skip, Store, Blend } kind = Skip;
  uint32_t value = 0;  // Store: the pixel to write
  double r = 0, g = 0, b = 0, a = 0;  // Blend: straight colour to composite
  bool operator==(const Source& o) const {
    return kind == o.kind && value == o.value && r == o.r && g == o.g && b == o.b && a == o.a;
  }
};

// A straight source colour (channels in [0, 1]) through the pipeline.
inline Source decideStraight(double r, double g, double b, double a, const Pipeline& p) {
  Source s;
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
  if (!(a > 0)) return s;
  if (a == 1 && p.blend == BlendMode::NORMAL && p.destOpaque) {
    // The formula gives exactly the source here.
    s.kind = Source::Store;
    s.value = 0xFF000000u | (store255(r) << 16) | (store255(g) << 8) | store255(b);
    return s;
  }
  s.kind = Source::Blend;
  s.r = r;
  s.g = g;
  s.b = b;
  s.a = a;
  return s;
}

// An ARGB texel through the pipeline.
inline Source decideTexel(uint32_t texel, const Pipeline& p) {
  if (p.plain) {
    uint32_t a8 = texel >> 24;
    if (a8 == 0) return Source{};
    // An opaque NORMAL source comes out of the formula as itself.
    if (a8 == 255) return Source{Source::Store, texel, 0, 0, 0, 0};
  }
  return decideStraight(((texel >> 16) & 255) / 255.0, ((texel >> 8) & 255) / 255.0, (texel & 255) / 255.0,
                        (texel >> 24) / 255.0, p);
}

// One blended source over many destinations: the terms that do not depend on
// the destination are computed once (the same products the formula forms).
struct Blender {
  double r, g, b, a, as[3], q;
  const Pipeline* pipe;
  bool opaqueNormal;
  Blender(const Source& s, const Pipeline& p) : r(s.r), g(s.g), b(s.b), a(s.a), q(1 - s.a), pipe(&p) {
    as[0] = s.a * s.r;
    as[1] = s.a * s.g;
    as[2] = s.a * s.b;
    opaqueNormal = p.destOpaque && p.blend == BlendMode::NORMAL;
  }
  uint32_t operator()(uint32_t dest) const {
    if (!opaqueNormal) return compositePixel(dest, pipe->destOpaque, r, g, b, a, pipe->blend);
    return 0xFF000000u | store255(as[0] + q * kUnit.v[(dest >> 16) & 255]) << 16 |
           store255(as[1] + q * kUnit.v[(dest >> 8) & 255]) << 8 | store255(as[2] + q * kUnit.v[dest & 255]);
  }
};

inline void apply(uint32_t& dest, const Source& s, const Pipeline& p) {
  if (s.kind == Source::Store)
    dest = s.value;
  else if (s.kind == Source::Blend)
    dest = compositePixel(dest, p.destOpaque, s.r, s.g, s.b, s.a, p.blend);
}

}  // namespace platform::display::raster
