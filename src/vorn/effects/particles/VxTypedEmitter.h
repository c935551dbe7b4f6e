#pragma once
// A group of particles launched from a rectangle, all at once (an explosion)
// or one at a time at a fixed frequency, each with values drawn from the
// launch parameters below. When the emission is over the emitter waits for
// the longest lifespan, then kills itself and its particles.
//
// The emitter owns its launch parameters and its scratch point; the group owns
// the particles. A particle type offers the members of VxParticle (the launch
// writes them); particleClass makes new ones with no arguments.
//
// Every random draw goes through the engine's generator in a fixed order (see
// emitParticle), so a seeded launch replays exactly; a draw between equal
// bounds takes no number.

#include <cmath>
#include <cstdint>
#include <optional>
#include <type_traits>

#include "platform/display/BlendMode.h"
#include "runtime/Dynamic.h"
#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/VxObject.h"
#include "vorn/VxSprite.h"
#include "vorn/animation/VxAnimationController.h"
#include "vorn/effects/particles/IVxParticle.h"
#include "vorn/effects/particles/VxEmitterMode.h"
#include "vorn/effects/particles/VxParticle.h"
#include "vorn/group/VxTypedGroup.h"
#include "vorn/math/VxPoint.h"
#include "vorn/math/VxRandom.h"
#include "vorn/util/VxDestroyUtil.h"
#include "vorn/util/helpers/Bounds.h"
#include "vorn/util/helpers/RangeBounds.h"
#include "vorn/util/helpers/VxPointRangeBounds.h"

namespace vorn::effects::particles {

namespace detail {

using PointBounds = util::helpers::VxPointRangeBounds::PointBounds;

inline double draw(const util::helpers::Bounds<double>& bounds) {
  return math::VxRandom::float_(bounds.min, bounds.max);
}

inline uint32_t drawColor(const util::helpers::Bounds<uint32_t>& bounds) {
  return static_cast<uint32_t>(
      math::VxRandom::color(static_cast<double>(bounds.min), static_cast<double>(bounds.max)));
}

inline double drawX(const PointBounds& bounds) { return math::VxRandom::float_(bounds.min->x, bounds.max->x); }
inline double drawY(const PointBounds& bounds) { return math::VxRandom::float_(bounds.min->y, bounds.max->y); }

// The length of a vector drawn x first.
inline double drawSpeed(const PointBounds& bounds) {
  const double sx = drawX(bounds);
  const double sy = drawY(bounds);
  return std::sqrt(sx * sx + sy * sy);
}

inline bool differ(const VxParticle::PointRange& range) {
  return range.start->x != range.end->x || range.start->y != range.end->y;
}

// Start x and y, then end x and y, into the range's own points; true when
// start and end differ.
inline bool drawPoints(const util::helpers::VxPointRangeBounds& from, const VxParticle::PointRange& into) {
  into.start->set_x(drawX(*from.start));
  into.start->set_y(drawY(*from.start));
  into.end->set_x(drawX(*from.end));
  into.end->set_y(drawY(*from.end));
  return differ(into);
}

}  // namespace detail

template <class T>
class VxTypedEmitter : public group::VxTypedGroup<T> {
  static_assert(std::is_base_of_v<VxSprite, T> && std::is_base_of_v<IVxParticle, T>,
                "an emitter launches sprites that are particles");

 public:
  using Group = group::VxTypedGroup<T>;
  using BlendMode = platform::display::BlendMode;
  using VxPointRangeBounds = util::helpers::VxPointRangeBounds;
  template <class V>
  using Bounds = util::helpers::Bounds<V>;
  template <class V>
  using RangeBounds = util::helpers::RangeBounds<V>;

  static const runtime::ClassInfo& staticClass();
  const runtime::ClassInfo& classInfo() const override { return staticClass(); }

  const runtime::ClassInfo* particleClass = nullptr;  // made by recycling and filling
  bool emitting = false;
  double frequency = 0.1;  // seconds between launches; 0 or less: one launch every update
  std::optional<BlendMode> blend;
  double x = 0;  // the launch rectangle
  double y = 0;
  double width = 0;
  double height = 0;
  runtime::Ref<VxEmitterMode> launchMode;

  // Launch parameters; every one must be present except launchAngle, whose
  // absence makes a CIRCLE launch a SQUARE one.
  runtime::Ref<VxPointRangeBounds> velocity;
  runtime::Ref<RangeBounds<double>> angularVelocity;
  runtime::Ref<RangeBounds<double>> angle;  // end read only with ignoreAngularVelocity
  bool ignoreAngularVelocity = false;       // spin from the angle bounds and the lifespan
  runtime::Ref<Bounds<double>> launchAngle;  // degrees, 0 along +x, 90 along +y
  runtime::Ref<Bounds<double>> lifespan;     // max: also the wait before the emitter kills itself
  runtime::Ref<VxPointRangeBounds> scale;
  runtime::Ref<RangeBounds<double>> alpha;
  runtime::Ref<RangeBounds<uint32_t>> color;
  runtime::Ref<VxPointRangeBounds> drag;
  runtime::Ref<VxPointRangeBounds> acceleration;
  runtime::Ref<RangeBounds<double>> elasticity;

  bool immovable = false;
  bool useHitbox = false;
  int32_t allowCollisions = VxObject::NONE;  // given to every launched particle

  int32_t _quantity = 0;  // still to launch; 0: every member for an explosion, no limit for a stream
  bool _explode = true;
  double _timer = 0;  // towards the next launch while emitting; waited while waiting
  int32_t _counter = 0;
  runtime::Ref<math::VxPoint> _point;
  bool _waitForKill = false;

  // size: the most particles the group holds (0: no bound). Not existing
  // until started.
  void init(double atX = 0, double atY = 0, int32_t size = 0) {
    emitting = false;
    frequency = 0.1;
    blend.reset();
    width = height = 0;
    launchMode = VxEmitterMode::CIRCLE;
    ignoreAngularVelocity = immovable = useHitbox = false;
    allowCollisions = VxObject::NONE;
    _quantity = 0;
    _explode = true;
    _timer = 0;
    _counter = 0;
    _waitForKill = false;
    Group::init(size);
    x = atX;
    y = atY;
    velocity = runtime::make<VxPointRangeBounds>(-100, -100, 100, 100);
    angularVelocity = runtime::make<RangeBounds<double>>(0.0, 0.0);
    angle = runtime::make<RangeBounds<double>>(0.0);
    launchAngle = runtime::make<Bounds<double>>(-180.0, 180.0);
    lifespan = runtime::make<Bounds<double>>(3.0);
    scale = runtime::make<VxPointRangeBounds>(1, 1);
    alpha = runtime::make<RangeBounds<double>>(1.0);
    color = runtime::make<RangeBounds<uint32_t>>(0xFFFFFFFFu, 0xFFFFFFFFu);
    drag = runtime::make<VxPointRangeBounds>(0, 0);
    acceleration = runtime::make<VxPointRangeBounds>(0, 0);
    elasticity = runtime::make<RangeBounds<double>>(0.0);
    particleClass = &T::staticClass();
    this->set_exists(false);
    _point = math::VxPoint::get();
  }

  void destroy() override {
    using util::VxDestroyUtil;
    velocity = VxDestroyUtil::destroy(velocity);
    scale = VxDestroyUtil::destroy(scale);
    drag = VxDestroyUtil::destroy(drag);
    acceleration = VxDestroyUtil::destroy(acceleration);
    blend.reset();
    angularVelocity = angle = alpha = elasticity = nullptr;
    launchAngle = lifespan = nullptr;
    color = nullptr;
    _point = VxDestroyUtil::put(_point);
    Group::destroy();
  }

  void update() override {
    if (emitting) {
      if (_explode) {
        emitting = false;
        _waitForKill = true;
        const int32_t amount = _quantity <= 0 || _quantity > this->length ? this->length : _quantity;
        for (int32_t i = 0; i < amount; ++i) emitParticle();
        _quantity = 0;
      } else if (frequency <= 0) {
        emitParticle();
        countLaunch();
      } else {
        _timer += VxG::elapsed;
        // Goes on launching, uncounted, in the update whose count ends the stream.
        while (_timer > frequency) {
          _timer -= frequency;
          emitParticle();
          countLaunch();
        }
      }
    } else if (_waitForKill) {
      _timer += VxG::elapsed;
      if (lifespan && lifespan->max > 0 && _timer > lifespan->max) {
        kill();
        return;
      }
    }
    Group::update();
  }

  void kill() override {
    emitting = false;
    _waitForKill = false;
    Group::kill();
  }

  // Bounds the group to quantity (members beyond it are destroyed) and fills
  // it with particles showing the graphic; with multipleFrames each shows a
  // random frame of it. bakedRotations has no effect.
  virtual runtime::Ref<VxTypedEmitter> loadParticles(const runtime::Dynamic& graphic, int32_t quantity = 50,
                                                     int32_t bakedRotations = 16, bool multipleFrames = false) {
    (void)bakedRotations;
    this->set_maxSize(quantity);
    // The sprite that counts the frames holds the graphic's cache entry until
    // the particles hold it too: the last use gone, the entry and its bitmap go.
    runtime::Ref<VxSprite> counter;
    int32_t highestFrame = 0;
    if (multipleFrames) {
      counter = runtime::make<VxSprite>();
      counter->loadGraphic(graphic, true);
      highestFrame = counter->frames - 1;
    }
    for (int32_t i = 0; i < quantity; ++i) {
      const runtime::Ref<T> particle = newParticle();
      if (!particle) break;
      if (multipleFrames) {
        const int32_t frame = math::VxRandom::int_(0, highestFrame);
        particle->loadGraphic(graphic, true);
        particle->animation->set_frameIndex(frame);
      } else {
        particle->loadGraphic(graphic);
      }
      this->add(particle);
    }
    if (counter) counter->destroy();
    return thisEmitter();
  }

  // Adds quantity particles sharing one plain graphic; the bound stays.
  virtual runtime::Ref<VxTypedEmitter> makeParticles(int32_t particleWidth = 2, int32_t particleHeight = 2,
                                                     uint32_t particleColor = 0xFFFFFFFFu, int32_t quantity = 50) {
    for (int32_t i = 0; i < quantity; ++i) {
      const runtime::Ref<T> particle = newParticle();
      if (!particle) break;
      particle->makeGraphic(particleWidth, particleHeight, particleColor);
      this->add(particle);
    }
    return thisEmitter();
  }

  // Revives and shows the emitter and starts an emission; quantity adds to
  // what an earlier emission left.
  virtual runtime::Ref<VxTypedEmitter> start(bool explode = true, double frequencySeconds = 0.1,
                                             int32_t quantity = 0) {
    this->revive();
    this->set_visible(true);
    emitting = true;
    _explode = explode;
    frequency = frequencySeconds;
    _quantity = runtime::wrapAdd(_quantity, quantity);
    _counter = 0;
    _timer = 0;
    _waitForKill = false;
    return thisEmitter();
  }

  // Launches one recycled particle. The draws, in order: launch x and y;
  // CIRCLE: direction, start x and y, end x and y, or SQUARE: start x and y,
  // end x and y; with ignoreAngularVelocity angle end, angle start and a
  // lifespan, else spin start and end; angle start; lifespan; then the start
  // x and y and end x and y of scale; alpha start, end; colour start, end;
  // drag and acceleration as scale; elasticity start, end.
  virtual void emitParticle() {
    if (!this->members) return;  // destroyed
    const runtime::Ref<T> p = this->recycle(particleClass, {}, false, true);
    if (!p || p->isDestroyed()) return;
    const double launchX = math::VxRandom::float_(x, x + width);
    const double launchY = math::VxRandom::float_(y, y + height);
    p->reset(launchX, launchY);
    p->set_blend(blend);
    launchVelocity(*p);

    if (ignoreAngularVelocity) {
      const double end = detail::draw(*angle->end);
      const double begin = detail::draw(*angle->start);
      const double life = detail::draw(*lifespan);
      // A particle without a lifespan never reaches the end angle: no spin.
      p->angularVelocity = life != 0 ? (end - begin) / life : 0;
      p->useAngularVelocity = false;
    } else {
      p->angularVelocityRange->start = detail::draw(*angularVelocity->start);
      p->angularVelocityRange->end = detail::draw(*angularVelocity->end);
      p->useAngularVelocity = p->angularVelocityRange->start != p->angularVelocityRange->end;
      p->angularVelocity = p->angularVelocityRange->start;
    }
    p->set_angle(detail::draw(*angle->start));
    p->lifespan = detail::draw(*lifespan);

    p->useScale = detail::drawPoints(*scale, *p->scaleRange);
    p->scale->set_x(p->scaleRange->start->x);
    p->scale->set_y(p->scaleRange->start->y);

    p->alphaRange->start = detail::draw(*alpha->start);
    p->alphaRange->end = detail::draw(*alpha->end);
    p->useAlpha = p->alphaRange->start != p->alphaRange->end;
    p->set_alpha(p->alphaRange->start);

    p->colorRange->start = detail::drawColor(*color->start);
    p->colorRange->end = detail::drawColor(*color->end);
    p->useColor = p->colorRange->start != p->colorRange->end;
    p->set_color(p->colorRange->start);

    p->useDrag = detail::drawPoints(*drag, *p->dragRange);
    p->drag->set_x(p->dragRange->start->x);
    p->drag->set_y(p->dragRange->start->y);

    p->useAcceleration = detail::drawPoints(*acceleration, *p->accelerationRange);
    p->acceleration->set_x(p->accelerationRange->start->x);
    p->acceleration->set_y(p->accelerationRange->start->y);

    p->elasticityRange->start = detail::draw(*elasticity->start);
    p->elasticityRange->end = detail::draw(*elasticity->end);
    p->useElasticity = p->elasticityRange->start != p->elasticityRange->end;
    p->elasticity = p->elasticityRange->start;

    p->set_immovable(immovable);
    p->set_solid(get_solid());
    p->allowCollisions = allowCollisions;  // stands, whatever the solid setter wrote
    p->useHitbox = useHitbox;
    p->onEmit();
  }

  // Centres the launch rectangle on the object's midpoint (whole halves of
  // the rectangle's size).
  virtual void focusOn(const runtime::Ref<VxObject>& object) {
    if (!object || !_point) return;
    object->getMidpoint(_point);
    x = _point->x - (runtime::toInt(width) >> 1);
    y = _point->y - (runtime::toInt(height) >> 1);
  }

  virtual bool get_solid() const { return (allowCollisions & VxObject::ANY) != 0; }
  virtual bool set_solid(bool value) {
    allowCollisions = value ? VxObject::ANY : VxObject::NONE;
    return value;
  }

 private:
  runtime::Ref<VxTypedEmitter> thisEmitter() { return this->template self<VxTypedEmitter>(); }

  // A particle of particleClass, or null when that class makes no T.
  runtime::Ref<T> newParticle() const {
    if (!particleClass || !particleClass->canCreate()) return nullptr;
    return std::dynamic_pointer_cast<T>(particleClass->createInstance());
  }

  void countLaunch() {
    if (_quantity <= 0) return;
    if (++_counter >= _quantity) {
      emitting = false;
      _waitForKill = true;
      _quantity = 0;
    }
  }

  // The velocity and its range. CIRCLE draws a direction, then a start and an
  // end vector whose lengths are the speeds along it; _point holds each vector.
  void launchVelocity(T& p) {
    const VxParticle::PointRange& range = *p.velocityRange;
    if (launchMode == VxEmitterMode::CIRCLE && launchAngle) {
      const double radians = detail::draw(*launchAngle) * M_PI / 180;
      const double startSpeed = detail::drawSpeed(*velocity->start);
      _point->set(std::cos(radians) * startSpeed, std::sin(radians) * startSpeed);
      p.velocity->set_x(_point->x);
      p.velocity->set_y(_point->y);
      range.start->set(_point->x, _point->y);
      const double endSpeed = detail::drawSpeed(*velocity->end);
      _point->set(std::cos(radians) * endSpeed, std::sin(radians) * endSpeed);
      range.end->set(_point->x, _point->y);
    } else {
      detail::drawPoints(*velocity, range);
      p.velocity->set_x(range.start->x);
      p.velocity->set_y(range.start->y);
    }
    p.useVelocity = detail::differ(range);
  }
};

// The emitter of plain particles, compiled once in VxTypedEmitter.cpp.
extern template class VxTypedEmitter<VxParticle>;
using VxEmitter = VxTypedEmitter<VxParticle>;

}  // namespace vorn::effects::particles

#include "vorn/effects/particles/VxTypedEmitterNames.h"
