#pragma once
// A sprite that an emitter launches: it lives `lifespan` seconds and moves its
// velocity, spin, scale, opacity, tint, drag, acceleration and elasticity from
// the start towards the end of its ranges over that time. The emitter draws
// the ranges and switches on the use flags at each launch.
//
// The particle owns the points of its four point ranges for its whole life: a
// launch writes into them, so launching allocates nothing.

#include <cstdint>

#include "vorn/VxSprite.h"
#include "vorn/effects/particles/IVxParticle.h"
#include "vorn/math/VxPoint.h"
#include "vorn/util/helpers/Range.h"

namespace vorn::effects::particles {

class VxParticle : public VxSprite, public IVxParticle {
  VORN_CLASS()
 public:
  using PointRange = util::helpers::Range<runtime::Ref<math::VxPoint>>;
  using FloatRange = util::helpers::Range<double>;
  using ColorRange = util::helpers::Range<uint32_t>;

  double lifespan = 0;  // 0: lives until something kills it
  double age = 0;
  double percent = 0;  // age / lifespan
  bool useVelocity = false;
  bool useAngularVelocity = false;
  bool useScale = false;
  bool useAlpha = false;
  bool useColor = false;
  bool useDrag = false;
  bool useAcceleration = false;
  bool useElasticity = false;
  bool useHitbox = false;  // refit while spin or scale is stepped
  runtime::Ref<PointRange> velocityRange;
  runtime::Ref<FloatRange> angularVelocityRange;
  runtime::Ref<PointRange> scaleRange;
  runtime::Ref<FloatRange> alphaRange;
  runtime::Ref<ColorRange> colorRange;
  runtime::Ref<PointRange> dragRange;
  runtime::Ref<PointRange> accelerationRange;
  runtime::Ref<FloatRange> elasticityRange;
  double _delta = 0;  // elapsed / lifespan of the last stepping update

  // Not existing until launched.
  void init();

  void destroy() override;
  // Ages the particle, kills it at the end of its lifespan, steps what its use
  // flags select; then the sprite update, also in the step that killed it.
  void update() override;
  // The launch preparation: revived at (x, y), opacity, scale and tint back
  // to 1 and white, age 0, ranges at rest; the lifespan, the percentage and
  // the use flags stay for the launch to set.
  void reset(double x, double y) override;
  void onEmit() override {}

  // True once destroy has dropped the ranges.
  bool isDestroyed() const { return !velocityRange; }
};

}  // namespace vorn::effects::particles
