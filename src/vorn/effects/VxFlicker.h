#pragma once
// The flicker effect: makes an engine object blink, driven by a timer.
//
// Stand-in: it blinks nothing and holds only what its pool needs, the fields
// it drops when released, and the pool. Made only by the pool.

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

  // Makes the pool fresh; part of the bootstrap of statics.
  static void staticInit();
};

}  // namespace vorn::effects
