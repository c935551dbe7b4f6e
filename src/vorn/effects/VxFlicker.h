#pragma once
// The flicker effect: makes an engine object blink, driven by a timer.
//
// Stand-in: it blinks nothing and holds only what its pool needs, the fields
// it drops when released, and the pool. Made only by the pool. The three
// static entry points exist so that callers (the sprite utilities) can be
// written against them; they start, report and stop nothing yet.

#include "runtime/Callback.h"
#include "runtime/Object.h"
#include "vorn/util/IVxDestroyable.h"
#include "vorn/util/VxPool.h"

namespace vorn::effects {

class VxFlicker : public runtime::Object, public util::IVxDestroyable {
  VORN_CLASS()
 public:
  using FlickerCallback = runtime::Callback<void(runtime::Ref<VxFlicker>)>;

  runtime::Ref<runtime::Object> object;  // the object that blinks
  runtime::Ref<runtime::Object> timer;   // drives the toggles
  FlickerCallback completionCallback;
  FlickerCallback progressCallback;

  static inline runtime::Ref<util::VxPool<VxFlicker>> _pool;

  // Drops the object, the timer and both callbacks; runs each time the
  // flicker goes back to its pool.
  void destroy() override;

  // Stand-ins: flicker starts nothing, isFlickering is always false and
  // stopFlickering does nothing.
  static void flicker(const runtime::Ref<runtime::Object>& object, double duration = 1, double interval = 0.04,
                      bool endVisibility = true, bool forceRestart = true, FlickerCallback completionCallback = nullptr,
                      FlickerCallback progressCallback = nullptr);
  static bool isFlickering(const runtime::Ref<runtime::Object>& object);
  static void stopFlickering(const runtime::Ref<runtime::Object>& object);

  // Makes the pool fresh; part of the bootstrap of statics.
  static void staticInit();
};

}  // namespace vorn::effects
