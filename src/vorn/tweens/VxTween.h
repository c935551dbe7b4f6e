#pragma once
// The base of every time-based animation. A tween keeps its own clock, waits
// a start delay before its first run and a loop delay before every later one,
// turns the time of the current run into the progress `scale` (eased, and
// mirrored when it plays backward), and when a run ends counts it, calls
// `complete` and then persists, loops, ping-pongs or removes itself by its
// play type. Subclasses apply `scale` to something.
//
// The one tween manager (`manager`, made by the plugin front end) owns and
// advances every tween; the static factories make, start and hand tweens to it.
//
// Options record keys, read by name: "type" (play type; written as ONESHOT
// when absent), "complete" (a function of the tween), "ease" (a function of
// the progress), "startDelay" and "loopDelay" (seconds). Functions made with
// runtime::functionValue from typed callbacks are called directly.

#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/Callback.h"
#include "runtime/Dynamic.h"
#include "runtime/Object.h"
#include "vorn/util/IVxDestroyable.h"

namespace vorn {
class VxObject;
class VxSprite;
}  // namespace vorn
namespace vorn::math {
class VxPoint;
}

namespace vorn::tweens {

class VxTweenManager;

namespace detail {
// The duration, or speed, of a tween or motion made without one.
inline constexpr double kDefaultDuration = 1;
}  // namespace detail

namespace misc {
class VarTween;
class NumTween;
class AngleTween;
class ColorTween;
}  // namespace misc
namespace motion {
class LinearMotion;
class CircularMotion;
class QuadMotion;
class CubicMotion;
class LinearPath;
class QuadPath;
}  // namespace motion

class VxTween : public runtime::Object, public util::IVxDestroyable {
  VORN_CLASS()
 public:
  using EaseFunction = runtime::Callback<double(double)>;
  using Complete = runtime::Callback<void(const runtime::Ref<VxTween>&)>;
  // The value function of a number tween.
  using TweenFunction = runtime::Callback<void(double)>;

  // Play types. Without the BACKWARD bit the value says what ends a run does.
  static constexpr int32_t PERSIST = 1;   // stops and stays listed; start runs it again
  static constexpr int32_t LOOPING = 2;   // runs again after the loop delay
  static constexpr int32_t PINGPONG = 4;  // as LOOPING, flipping direction each time
  static constexpr int32_t ONESHOT = 8;   // stops; the manager removes and destroys it
  static constexpr int32_t BACKWARD = 16; // plays from the end to the start

  bool active = false;  // the manager advances only active tweens
  double duration = 0;  // seconds of one run
  EaseFunction ease;    // none: linear progress
  Complete complete;    // called at the end of every run
  bool finished = false;
  double scale = 0;
  bool backward = false;
  int32_t executions = 0;  // completed runs
  double _secondsSinceStart = 0;
  double _delayToUse = 0;  // the delay of the current run
  // Set by destroy, cleared by start: a destroyed tween is not run or
  // finished again until it is set up anew.
  bool _destroyed = false;

  // Null until the plugin front end makes it.
  static inline runtime::Ref<VxTweenManager> manager;

  void init(const runtime::Ref<runtime::Record>& options = nullptr);

  // The record to read: a new one when none is given; "type" is written as
  // ONESHOT when absent.
  virtual runtime::Ref<runtime::Record> resolveTweenOptions(const runtime::Ref<runtime::Record>& options);
  // Drops the callbacks.
  void destroy() override;
  // One engine step of VxG::elapsed seconds.
  virtual void update();
  // Restarts the clock; the run waits the loop delay once a run has completed.
  virtual runtime::Ref<VxTween> start();
  // Stops at once without calling `complete`; the manager removes and destroys it.
  virtual void cancel();
  // Ends a run; the manager calls it after the step's update pass.
  virtual void finish();
  virtual runtime::Ref<VxTween> setDelays(std::optional<double> startDelay = std::nullopt,
                                          std::optional<double> loopDelay = std::nullopt);
  // Store the absolute value and keep the current run's progress.
  virtual double set_startDelay(double value);
  virtual double set_loopDelay(std::optional<double> value);
  virtual double get_percent();
  virtual double set_percent(double value);
  // 0 becomes ONESHOT, BACKWARD alone PERSIST | BACKWARD; sets `backward`.
  virtual int32_t set_type(int32_t value);

  int32_t get_type() const { return type; }
  double get_startDelay() const { return startDelay; }
  double get_loopDelay() const { return loopDelay; }

  // Factories: each makes the tween with the options, sets it up (which
  // starts it) and hands it to the manager.
  // Named numeric properties of an object toward the values of a record.
  static runtime::Ref<misc::VarTween> tween(const runtime::Ref<runtime::Object>& object, const runtime::Dynamic& values,
                                            double duration = detail::kDefaultDuration,
                                            const runtime::Ref<runtime::Record>& options = nullptr);
  // A number handed to the function (when given) at every update.
  static runtime::Ref<misc::NumTween> num(double from, double to, double duration = detail::kDefaultDuration,
                                          const runtime::Ref<runtime::Record>& options = nullptr,
                                          TweenFunction tweenFunction = nullptr);
  // An angle in degrees the short way round, written to the sprite when given.
  static runtime::Ref<misc::AngleTween> angle(const runtime::Ref<VxSprite>& sprite, double fromAngle,
                                              double toAngle, double duration = detail::kDefaultDuration,
                                              const runtime::Ref<runtime::Record>& options = nullptr);
  // An ARGB colour, written to the sprite's tint and alpha when given.
  static runtime::Ref<misc::ColorTween> color(const runtime::Ref<VxSprite>& sprite,
                                              double duration = detail::kDefaultDuration,
                                              uint32_t fromColor = 0, uint32_t toColor = 0,
                                              const runtime::Ref<runtime::Record>& options = nullptr);

  // Motions: the object (may be null) is made immovable and placed at every
  // update. Without useDuration, durationOrSpeed is a speed in pixels per
  // second and the duration is the length over it.
  static runtime::Ref<motion::LinearMotion> linearMotion(const runtime::Ref<VxObject>& object, double fromX,
                                                         double fromY, double toX, double toY,
                                                         double durationOrSpeed = detail::kDefaultDuration,
                                                         bool useDuration = true,
                                                         const runtime::Ref<runtime::Record>& options = nullptr);
  // One full turn; the start angle in degrees, counter-clockwise on the screen.
  static runtime::Ref<motion::CircularMotion> circularMotion(const runtime::Ref<VxObject>& object, double centerX,
                                                             double centerY, double radius, double angle,
                                                             bool clockwise,
                                                             double durationOrSpeed = detail::kDefaultDuration,
                                                             bool useDuration = true,
                                                             const runtime::Ref<runtime::Record>& options = nullptr);
  static runtime::Ref<motion::QuadMotion> quadMotion(const runtime::Ref<VxObject>& object, double fromX, double fromY,
                                                     double controlX, double controlY, double toX, double toY,
                                                     double durationOrSpeed = detail::kDefaultDuration,
                                                     bool useDuration = true,
                                                     const runtime::Ref<runtime::Record>& options = nullptr);
  static runtime::Ref<motion::CubicMotion> cubicMotion(const runtime::Ref<VxObject>& object, double fromX,
                                                       double fromY, double aX, double aY, double bX, double bY,
                                                       double toX, double toY,
                                                       double duration = detail::kDefaultDuration,
                                                       const runtime::Ref<runtime::Record>& options = nullptr);
  // Paths copy the coordinates of the points; the caller keeps its points.
  static runtime::Ref<motion::LinearPath> linearPath(const runtime::Ref<VxObject>& object,
                                                     const std::vector<runtime::Ref<math::VxPoint>>& points,
                                                     double durationOrSpeed = detail::kDefaultDuration,
                                                     bool useDuration = true,
                                                     const runtime::Ref<runtime::Record>& options = nullptr);
  static runtime::Ref<motion::QuadPath> quadPath(const runtime::Ref<VxObject>& object,
                                                 const std::vector<runtime::Ref<math::VxPoint>>& points,
                                                 double durationOrSpeed = detail::kDefaultDuration,
                                                 bool useDuration = true,
                                                 const runtime::Ref<runtime::Record>& options = nullptr);

  // Drops the manager; part of the bootstrap of statics.
  static void staticInit();

 protected:
  // The manager; an error when the plugin front end has not made one yet.
  static VxTweenManager& requireManager();

  // Calls the callback held in `slot`. Meanwhile the slot holds a stand-in,
  // so a callback that cancels its own tween (which drops the slot) or
  // replaces itself is not destroyed while it runs; the callback goes back
  // into the slot unless the slot was written meanwhile. Allocates nothing.
  template <class R, class... A, class... Args>
  static R callHeld(runtime::Callback<R(A...)>& slot, Args&&... args) {
    using Held = runtime::Callback<R(A...)>;
    struct Restore {
      Held& slot;
      Held running;
      ~Restore() {
        if (slot == Held(&standIn<R, A...>)) slot = std::move(running);
      }
    } restore{slot, std::move(slot)};
    slot = Held(&standIn<R, A...>);
    return restore.running(std::forward<Args>(args)...);
  }

  // Written through their setters.
  int32_t type = 0;  // play type with the BACKWARD bit
  double startDelay = 0;
  double loopDelay = 0;

 private:
  template <class R, class... A>
  static R standIn(A...) {
    if constexpr (!std::is_void_v<R>) return R{};
  }
};

}  // namespace vorn::tweens
