#pragma once
// Per-channel multipliers and offsets (offsets in 0..255 units).

namespace platform::geom {

struct ColorTransform {
  double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
  double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

  ColorTransform() = default;
  ColorTransform(double rm, double gm = 1, double bm = 1, double am = 1, double ro = 0, double go = 0,
                 double bo = 0, double ao = 0)
      : redMultiplier(rm), greenMultiplier(gm), blueMultiplier(bm), alphaMultiplier(am), redOffset(ro),
        greenOffset(go), blueOffset(bo), alphaOffset(ao) {}

  // Composes: the result applies this transform, then `second`.
  void concat(const ColorTransform& second);
  bool isIdentity() const;

  bool operator==(const ColorTransform&) const = default;
};

}  // namespace platform::geom
