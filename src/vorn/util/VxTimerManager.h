#pragma once
// Ticks every started timer once per step, as a plugin of the plugin front
// end; drops them all at every state switch. Refers to timers, owns none.

#include <vector>

#include "vorn/VxBasic.h"

namespace vorn::util {

class VxTimer;

class VxTimerManager : public VxBasic {
  VORN_CLASS()
 public:
  using TimerList = std::vector<runtime::Ref<VxTimer>>;

  runtime::Ref<TimerList> _timers;  // null once destroyed

  void init();

  void destroy() override;
  void update() override;
  virtual void add(const runtime::Ref<VxTimer>& timer);
  // Moves the last timer into the freed place.
  virtual void remove(const runtime::Ref<VxTimer>& timer);
  // Takes every timer out without cancelling it; a later start registers it again.
  virtual void clear();
};

}  // namespace vorn::util
