#pragma once
// Makes an engine object blink: a repeating timer toggles its `visible` at a
// fixed interval, int(duration / interval) times, and at the end the object
// gets a chosen final visibility. A count of 0 never ends by itself.
//
// Flickers are pooled and bound one-to-one to their objects: a second request
// for an object leaves its running flicker alone or stops it and starts anew.
// A bound flicker holds its object (and so keeps it alive) until it ends; its
// timer calls it back through a weak hold, so the two never keep each other.

#include <unordered_map>

#include "runtime/Callback.h"
#include "runtime/Object.h"
#include "vorn/util/IVxDestroyable.h"
#include "vorn/util/VxPool.h"

namespace vorn {
class VxObject;
}
namespace vorn::util {
class VxTimer;
}

namespace vorn::effects {

class VxFlicker : public runtime::Object, public util::IVxDestroyable {
  VORN_CLASS()
 public:
  using FlickerCallback = runtime::Callback<void(runtime::Ref<VxFlicker>)>;
  using BoundMap = std::unordered_map<const VxObject*, runtime::Ref<VxFlicker>>;

  runtime::Ref<VxObject> object;  // the object that blinks
  bool endVisibility = false;     // given to the object when the flicker ends by itself
  runtime::Ref<util::VxTimer> timer;  // drives the toggles
  FlickerCallback completionCallback;  // once, when it ends by itself
  FlickerCallback progressCallback;    // after every toggle
  double duration = 0;  // seconds
  double interval = 0;  // seconds between toggles

  static inline runtime::Ref<util::VxPool<VxFlicker>> _pool;
  // The flicker bound to each object, by the object's identity.
  static inline BoundMap _boundObjects;

  // Drops the object, the timer and both callbacks; runs each time the
  // flicker goes back to its pool. The timer itself is left alone.
  void destroy() override;
  // Stores the run and starts its timer.
  virtual void start(const runtime::Ref<VxObject>& object, double duration, double interval, bool endVisibility,
                     FlickerCallback completionCallback, FlickerCallback progressCallback);
  // Cancels the timer and makes the object visible, whatever endVisibility
  // says; the completion callback does not run.
  virtual void stop();
  // Unbinds the flicker and puts it back into the pool.
  virtual void release();
  // The timer's callback: one toggle, and at the last one the end.
  virtual void flickerProgress(const runtime::Ref<util::VxTimer>& timer);

  // An interval of 0 or less is one engine step. With forceRestart false an
  // object that is already flickering keeps its flicker as it is.
  static void flicker(const runtime::Ref<VxObject>& object, double duration = 1, double interval = 0.04,
                      bool endVisibility = true, bool forceRestart = true, FlickerCallback completionCallback = nullptr,
                      FlickerCallback progressCallback = nullptr);
  static bool isFlickering(const runtime::Ref<VxObject>& object);
  static void stopFlickering(const runtime::Ref<VxObject>& object);

  // A fresh pool and no bound objects; part of the bootstrap of statics.
  static void staticInit();

 private:
  // The flicker bound to the object, or null.
  static runtime::Ref<VxFlicker> boundTo(const VxObject* object);
};

}  // namespace vorn::effects
