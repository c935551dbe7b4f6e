#pragma once
// Counts game time in fixed periods and calls `complete` at the end of each,
// `loops` times or endlessly (loops 0). The timer manager ticks every started
// timer once per step with VxG::elapsed; whoever made a timer owns it.

#include <cstdint>

#include "runtime/Callback.h"
#include "runtime/Object.h"
#include "vorn/util/IVxDestroyable.h"

namespace vorn::util {

class VxTimerManager;

class VxTimer : public runtime::Object, public IVxDestroyable {
  VORN_CLASS()
 public:
  using Complete = runtime::Callback<void(const runtime::Ref<VxTimer>&)>;

  double time = 0;   // seconds per period
  int32_t loops = 0; // 0: endless
  bool active = false;
  bool finished = false;
  Complete complete;
  double _timeCounter = 0;
  int32_t _loopsCounter = 0;
  bool _inManager = false;

  // Null until the plugin front end makes the manager.
  static inline runtime::Ref<VxTimerManager> manager;

  // Idle until started, unless a period is given.
  void init();
  void init(double time, Complete complete = nullptr, int32_t loops = 1);

  // Keeps the timer counting and registered; only the callback goes.
  void destroy() override;
  virtual runtime::Ref<VxTimer> start(double time = 1, Complete complete = nullptr, int32_t loops = 1);
  // A negative period keeps the current one; callback and loops stay.
  virtual runtime::Ref<VxTimer> reset(double newTime = -1);
  virtual void cancel();
  // One tick of VxG::elapsed seconds.
  virtual void update();
  virtual double get_timeLeft();
  virtual double get_elapsedTime();
  virtual int32_t get_loopsLeft();
  virtual int32_t get_elapsedLoops();
  virtual double get_progress();

  // Drops the manager; part of the bootstrap of statics.
  static void staticInit();
};

}  // namespace vorn::util
