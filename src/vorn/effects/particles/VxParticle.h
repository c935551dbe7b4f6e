#pragma once
// A sprite that an emitter launches: it lives `lifespan` seconds and moves its
// velocity, spin, scale, opacity, tint, drag, acceleration and elasticity from
// the start towards the end of its ranges over that time. The emitter draws
// the ranges and switches on the use flags at each launch.
//
// The particle owns the points of its four point ranges for its whole life: a
// launch writes into them, so launching allocates nothing.

#include <cstdint>

#include "vorn/IVxSprite.h"
#include "vorn/VxSprite.h"
#include "vorn/effects/particles/IVxParticle.h"
#include "vorn/math/VxPoint.h"
#include "vorn/util/helpers/Range.h"

namespace vorn::effects::particles {

template <class T>
class VxTypedEmitter;

class VxParticle : public VxSprite, public IVxParticle, public IVxSprite {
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

  // IVxSprite, through the sprite's own members.
  double get_x() const override { return x; }
  double set_x(double value) override { return VxSprite::set_x(value); }
  double get_y() const override { return y; }
  double set_y(double value) override { return VxSprite::set_y(value); }
  double get_alpha() const override { return VxSprite::get_alpha(); }
  double set_alpha(double value) override { return VxSprite::set_alpha(value); }
  double get_angle() const override { return angle; }
  double set_angle(double value) override { return VxSprite::set_angle(value); }
  int32_t get_facing() const override { return VxSprite::get_facing(); }
  int32_t set_facing(int32_t direction) override { return VxSprite::set_facing(direction); }
  bool get_moves() const override { return moves; }
  bool set_moves(bool value) override { return VxSprite::set_moves(value); }
  bool get_immovable() const override { return immovable; }
  bool set_immovable(bool value) override { return VxSprite::set_immovable(value); }
  runtime::Ref<math::VxPoint> get_offset() const override { return offset; }
  runtime::Ref<math::VxPoint> get_origin() const override { return origin; }
  runtime::Ref<math::VxPoint> get_scale() const override { return scale; }
  runtime::Ref<math::VxPoint> get_velocity() const override { return velocity; }
  runtime::Ref<math::VxPoint> get_maxVelocity() const override { return maxVelocity; }
  runtime::Ref<math::VxPoint> get_acceleration() const override { return acceleration; }
  runtime::Ref<math::VxPoint> get_drag() const override { return drag; }
  runtime::Ref<math::VxPoint> get_scrollFactor() const override { return scrollFactor; }
  void setPosition(double atX = 0, double atY = 0) override { VxSprite::setPosition(atX, atY); }

 private:
  template <class>
  friend class VxTypedEmitter;

  // True once destroy has dropped the ranges: an emitter skips such a particle.
  bool isDestroyed() const { return !velocityRange; }
};

}  // namespace vorn::effects::particles
