/*
 * Runs the clock, easing and end-of-run handling that tweens share, and builds concrete tweens for
 * the one static manager. init reads the options into type, callbacks and delays; start zeroes the
 * clock and picks the delay; update adds the elapsed time, computes scale and raises finished;
 * finish counts the run, calls complete and acts by play type. The count in executions links the
 * runs: at zero the start delay applies, above it the loop delay. The factories, cancel and the
 * end of a ONESHOT run throw when no manager exists.
 */
#include "vorn/tweens/VxTween.h"

#include <cmath>

#include "runtime/NativeFunction.h"
#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/VxSprite.h"
#include "vorn/tweens/VxTweenManager.h"
#include "vorn/tweens/misc/AngleTween.h"
#include "vorn/tweens/misc/ColorTween.h"
#include "vorn/tweens/misc/NumTween.h"
#include "vorn/tweens/misc/VarTween.h"
#include "vorn/tweens/motion/CircularMotion.h"
#include "vorn/tweens/motion/CubicMotion.h"
#include "vorn/tweens/motion/LinearMotion.h"
#include "vorn/tweens/motion/LinearPath.h"
#include "vorn/tweens/motion/QuadMotion.h"
#include "vorn/tweens/motion/QuadPath.h"
#include "vorn/VxObject.h"
#include "vorn/math/VxPoint.h"

namespace vorn::tweens {

using runtime::Dynamic;
using runtime::Record;
using runtime::Ref;

namespace {

// max(x, 0) that keeps a NaN.
double atLeastZero(double x) { return x < 0 ? 0 : x; }

// A path made from the coordinates of the given points, bound and started.
template <class Path>
Ref<Path> makePath(const Ref<VxObject>& object, const std::vector<Ref<math::VxPoint>>& points,
                   double durationOrSpeed, bool useDuration, const Ref<Record>& options) {
  // The points go in before setMotion, which needs the path's length to turn a speed into a
  // duration. A null point throws before the object is bound, so a failed call leaves the object
  // untouched.
  auto path = runtime::make<Path>(options);
  for (const Ref<math::VxPoint>& point : points) {
    if (!point) throw runtime::Error("Null Object Reference");
    path->addPoint(point->x, point->y);
  }
  path->setObject(object);
  path->setMotion(durationOrSpeed, useDuration);
  return path;
}

// The points of a list given by name; none is an empty list.
std::optional<double> optionalNumber(const Record& options, const char* key) {
  const Dynamic value = options.get(key);
  // An absent delay stays distinct from a number here; setDelays later turns it into 0.
  if (value.isNull()) return std::nullopt;
  return value.asFloat();
}

}  // namespace

void VxTween::init(const Ref<Record>& options) {
  // Everything is cleared before an option is applied, because the delay setters read executions,
  // _delayToUse and the stored delays.
  active = false;
  finished = false;
  duration = 0;
  scale = 0;
  startDelay = 0;
  loopDelay = 0;
  _secondsSinceStart = 0;
  _delayToUse = 0;
  executions = 0;
  const Ref<Record> resolved = resolveTweenOptions(options);
  // Goes through the setter because that also derives backward from the type.
  set_type(resolved->get("type").asInt());
  complete = runtime::callbackOf<void(const Ref<VxTween>&)>(resolved->get("complete"));
  ease = runtime::callbackOf<double(double)>(resolved->get("ease"));
  setDelays(optionalNumber(*resolved, "startDelay"), optionalNumber(*resolved, "loopDelay"));
}

Ref<Record> VxTween::resolveTweenOptions(const Ref<Record>& options) {
  Ref<Record> resolved = options ? options : runtime::make<Record>();
  // Written into the caller's record, so a record reused for another tween keeps it.
  if (resolved->get("type").isNull()) resolved->set("type", ONESHOT);
  return resolved;
}

void VxTween::destroy() {
  complete = nullptr;
  ease = nullptr;
  // Tells a finish that is still running, through its callback, that the tween has been torn down.
  _destroyed = true;
}

void VxTween::update() {
  _secondsSinceStart += VxG::elapsed;
  const double delay = executions > 0 ? loopDelay : startDelay;
  // Time spent in the delay counts as progress 0. With a delay of 1 and a duration of 2, a clock
  // of 0.5 gives 0 and a clock of 2 gives 0.5.
  scale = atLeastZero(_secondsSinceStart - delay) / duration;
  if (ease) scale = ease(scale);
  // Mirroring comes after easing, so a backward run also eases from its own beginning: quadIn at
  // half time gives 0.25 and the scale becomes 0.75. Mirroring the time first would give 0.25.
  if (backward) scale = 1 - scale;
  // The end value is exact whatever the ease gives there.
  if (_secondsSinceStart >= delay + duration) {
    scale = backward ? 0 : 1;
    finished = true;
  }
}

Ref<VxTween> VxTween::start() {
  _secondsSinceStart = 0;
  _delayToUse = executions > 0 ? loopDelay : startDelay;
  _destroyed = false;
  // A tween without duration is never made active, since update would divide by zero. Its finished
  // flag is left as it was.
  if (duration == 0) {
    active = false;
  } else {
    active = true;
    finished = false;
  }
  return self<VxTween>();
}

void VxTween::cancel() {
  // The flags are set before the manager is looked up, so the tween is already stopped if that
  // lookup throws.
  active = false;
  finished = true;
  requireManager().remove(self<VxTween>());
}

void VxTween::finish() {
  // Keeps the tween alive to the end of this method, even if the callback or the manager drops the
  // last other reference.
  const Ref<VxTween> hold = self<VxTween>();
  // Counted before the callback and before any restart: complete sees this run included, and start
  // picks the loop delay.
  executions = runtime::wrapAdd(executions, 1);
  if (complete) callHeld(complete, hold);
  // Cancelled by its own callback: a destroyed tween is not run again.
  if (_destroyed) return;
  // The direction bit is masked off, so LOOPING | BACKWARD, 18, is handled as LOOPING, 2.
  switch (type & ~BACKWARD) {
    case PERSIST:
      // Drops the overshoot of the last step: with a start delay of 1 and a duration of 2, a clock
      // of 3.02 goes back to 3.
      _secondsSinceStart = duration + startDelay;
      active = false;
      finished = true;
      break;
    case LOOPING:
    case PINGPONG: {
      // Time beyond the end of the run is not carried into the next one; the
      // scale is what readers see until the next update.
      scale = atLeastZero(std::fmod(_secondsSinceStart - _delayToUse, duration)) / duration;
      // With a delay of 1, a duration of 2 and a clock of 3.5, the remainder 0.5 gives a scale of
      // 0.25 before easing. The ends 0 and 1 are left exact.
      if (ease && scale > 0 && scale < 1) scale = ease(scale);
      if ((type & ~BACKWARD) == PINGPONG) {
        // start does not touch the direction, so the flip holds for the whole next run. When it
        // turns backward, a scale of 0.25 becomes 0.75 to match.
        backward = !backward;
        if (backward) scale = 1 - scale;
      }
      start();
      break;
    }
    case ONESHOT:
      active = false;
      finished = true;
      _secondsSinceStart = duration + startDelay;
      requireManager().remove(hold);
      break;
    default:
      // Another combination stays active and finished: every later step ends a run again.
      break;
  }
}

Ref<VxTween> VxTween::setDelays(std::optional<double> start, std::optional<double> loop) {
  // Both delays are written each time, so an omitted one is reset to 0 and does not keep its old
  // value.
  set_startDelay(start.value_or(0));
  set_loopDelay(loop.value_or(0));
  return self<VxTween>();
}

double VxTween::set_startDelay(double value) {
  const double d = std::fabs(value);
  // Until a run has completed, the start delay is the one in force, so the clock and _delayToUse
  // change with it. Later on only the stored value changes, and the current run is not disturbed.
  if (executions == 0) {
    _secondsSinceStart =
        atLeastZero(_secondsSinceStart - _delayToUse) / duration * duration + atLeastZero(d - startDelay);
    _delayToUse = d;
  }
  startDelay = d;
  return d;
}

double VxTween::set_loopDelay(std::optional<double> value) {
  const double d = std::fabs(value.value_or(0));
  // The counterpart of set_startDelay: the loop delay is in force only after a completed run.
  // Before that it is just stored for start to pick up.
  if (executions > 0) {
    _secondsSinceStart =
        atLeastZero(_secondsSinceStart - _delayToUse) / duration * duration + atLeastZero(d - loopDelay);
    _delayToUse = d;
  }
  loopDelay = d;
  return d;
}

// A fraction, not a value out of 100, taken before easing and mirroring. It is 0 during the delay
// and can pass 1 when the clock overshoots the end.
double VxTween::get_percent() { return atLeastZero(_secondsSinceStart - _delayToUse) / duration; }

double VxTween::set_percent(double value) {
  // Inverts get_percent: with a duration of 4 and a delay of 1, the value 0.5 sets the clock to 3,
  // and (3 - 1) / 4 reads back 0.5. The scale follows only at the next update.
  _secondsSinceStart = duration * value + _delayToUse;
  return value;
}

int32_t VxTween::set_type(int32_t value) {
  // Neither 0 nor BACKWARD alone says what ends a run, and finish would fall to its default
  // branch. They become 8 and 17.
  if (value == 0)
    value = ONESHOT;
  else if (value == BACKWARD)
    value = PERSIST | BACKWARD;
  backward = (value & BACKWARD) != 0;
  type = value;
  return value;
}

VxTweenManager& VxTween::requireManager() {
  if (!manager) throw runtime::Error("Null Object Reference");
  return *manager;
}

Ref<misc::VarTween> VxTween::tween(const Ref<runtime::Object>& object, const Dynamic& values, double duration,
                                   const Ref<Record>& options) {
  // As in the other factories, the manager is fetched first, so a missing one throws before a
  // tween is made or the target is touched.
  VxTweenManager& tweens = requireManager();
  auto tween = runtime::make<misc::VarTween>(options);
  tween->tween(object, values, duration);
  return tweens.add(tween);
}

Ref<misc::NumTween> VxTween::num(double from, double to, double duration, const Ref<Record>& options,
                                 TweenFunction tweenFunction) {
  VxTweenManager& tweens = requireManager();
  auto tween = runtime::make<misc::NumTween>(options);
  // The setup call must precede add, because it sets the duration and starts the clock.
  tween->tween(from, to, duration, std::move(tweenFunction));
  return tweens.add(tween);
}

Ref<misc::AngleTween> VxTween::angle(const Ref<VxSprite>& sprite, double fromAngle, double toAngle, double duration,
                                     const Ref<Record>& options) {
  VxTweenManager& tweens = requireManager();
  auto tween = runtime::make<misc::AngleTween>(options);
  tween->tween(fromAngle, toAngle, duration, sprite);
  return tweens.add(tween);
}

Ref<misc::ColorTween> VxTween::color(const Ref<VxSprite>& sprite, double duration, uint32_t fromColor,
                                     uint32_t toColor, const Ref<Record>& options) {
  VxTweenManager& tweens = requireManager();
  auto tween = runtime::make<misc::ColorTween>(options);
  // The argument order differs from this factory's own: duration first and sprite last.
  tween->tween(duration, fromColor, toColor, sprite);
  return tweens.add(tween);
}

Ref<motion::LinearMotion> VxTween::linearMotion(const Ref<VxObject>& object, double fromX, double fromY, double toX,
                                                double toY, double durationOrSpeed, bool useDuration,
                                                const Ref<Record>& options) {
  VxTweenManager& tweens = requireManager();
  auto motion = runtime::make<motion::LinearMotion>(options);
  motion->setObject(object);
  // The object is bound before this call starts the run. A line of 300 pixels with the value 150
  // and useDuration false lasts 2 seconds.
  motion->setMotion(fromX, fromY, toX, toY, durationOrSpeed, useDuration);
  return tweens.add(motion);
}

Ref<motion::CircularMotion> VxTween::circularMotion(const Ref<VxObject>& object, double centerX, double centerY,
                                                    double radius, double angle, bool clockwise,
                                                    double durationOrSpeed, bool useDuration,
                                                    const Ref<Record>& options) {
  VxTweenManager& tweens = requireManager();
  auto motion = runtime::make<motion::CircularMotion>(options);
  motion->setObject(object);
  motion->setMotion(centerX, centerY, radius, angle, clockwise, durationOrSpeed, useDuration);
  return tweens.add(motion);
}

Ref<motion::QuadMotion> VxTween::quadMotion(const Ref<VxObject>& object, double fromX, double fromY, double controlX,
                                            double controlY, double toX, double toY, double durationOrSpeed,
                                            bool useDuration, const Ref<Record>& options) {
  VxTweenManager& tweens = requireManager();
  auto motion = runtime::make<motion::QuadMotion>(options);
  motion->setObject(object);
  motion->setMotion(fromX, fromY, controlX, controlY, toX, toY, durationOrSpeed, useDuration);
  return tweens.add(motion);
}

Ref<motion::CubicMotion> VxTween::cubicMotion(const Ref<VxObject>& object, double fromX, double fromY, double aX,
                                              double aY, double bX, double bY, double toX, double toY,
                                              double duration, const Ref<Record>& options) {
  VxTweenManager& tweens = requireManager();
  auto motion = runtime::make<motion::CubicMotion>(options);
  motion->setObject(object);
  // Unlike the other motions, this one takes only a duration; there is no choice of a speed.
  motion->setMotion(fromX, fromY, aX, aY, bX, bY, toX, toY, duration);
  return tweens.add(motion);
}

Ref<motion::LinearPath> VxTween::linearPath(const Ref<VxObject>& object, const std::vector<Ref<math::VxPoint>>& points,
                                            double durationOrSpeed, bool useDuration, const Ref<Record>& options) {
  VxTweenManager& tweens = requireManager();
  // makePath returns a path that is already bound and started, so only the handover to the manager
  // remains.
  return tweens.add(makePath<motion::LinearPath>(object, points, durationOrSpeed, useDuration, options));
}

Ref<motion::QuadPath> VxTween::quadPath(const Ref<VxObject>& object, const std::vector<Ref<math::VxPoint>>& points,
                                        double durationOrSpeed, bool useDuration, const Ref<Record>& options) {
  VxTweenManager& tweens = requireManager();
  return tweens.add(makePath<motion::QuadPath>(object, points, durationOrSpeed, useDuration, options));
}

// Requests the class records up front, so that they do not wait for the first tween of each kind.
void VxTween::staticInit() {
  staticClass();
  motion::Motion::staticClass();
  motion::LinearMotion::staticClass();
  motion::CircularMotion::staticClass();
  motion::QuadMotion::staticClass();
  motion::CubicMotion::staticClass();
  motion::LinearPath::staticClass();
  motion::QuadPath::staticClass();
  misc::VarTween::staticClass();
  misc::NumTween::staticClass();
  misc::AngleTween::staticClass();
  misc::ColorTween::staticClass();
  VxTweenManager::staticClass();
  // From here until a new manager is assigned, the factories throw.
  manager = nullptr;
}

}  // namespace vorn::tweens
