#pragma once
// One registration of a listener with a signal.
//
// The signal owns its handlers; a handler's listener keeps the object it binds
// alive until the handler is destroyed.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "runtime/Callback.h"
#include "runtime/Dynamic.h"
#include "runtime/Reflect.h"
#include "vorn/util/IVxDestroyable.h"

namespace vorn::util::vxsignal {

// Listeners as function values and back, for by-name access.
template <class Listener>
struct ListenerValues;

template <class... Args>
struct ListenerValues<runtime::Callback<void(Args...)>> {
  using Listener = runtime::Callback<void(Args...)>;

  // Calls the listener with dynamic arguments converted to its own types.
  static void call(const Listener& listener, const runtime::CallArgs& args) {
    callWith(listener, args, std::index_sequence_for<Args...>());
  }

  // A listener that calls the function with its arguments as dynamic values;
  // it is a listener of its own, equal only to its copies.
  static Listener fromFunction(const runtime::Ref<runtime::Function>& function) {
    if (!function) return nullptr;
    return Listener([function](Args... args) { function->call(runtime::DynArray{runtime::toDynamic(args)...}); });
  }

  static runtime::Ref<runtime::Function> toFunction(const Listener& listener) {
    if (!listener) return nullptr;
    return runtime::make<runtime::Function>(
        runtime::Callback<runtime::Dynamic(const runtime::DynArray&)>([listener](const runtime::DynArray& args) {
          call(listener, runtime::CallArgs(args));
          return runtime::Dynamic();
        }));
  }

 private:
  template <std::size_t... I>
  static void callWith(const Listener& listener, [[maybe_unused]] const runtime::CallArgs& args,
                       std::index_sequence<I...>) {
    listener(runtime::fromDynamic<std::decay_t<Args>>(args[I])...);
  }
};

// The members of a handler reached by name, whatever its listener type.
class VxSignalHandlerValues {
 public:
  virtual ~VxSignalHandlerValues() = default;

  virtual runtime::Dynamic listenerValue() const = 0;
  virtual void setListenerValue(const runtime::Dynamic& value) = 0;
  virtual bool dispatchOnceValue() const = 0;
  virtual void setDispatchOnceValue(bool value) = 0;
};

// The one class of every VxSignalHandler, whatever its listener type.
const runtime::ClassInfo& vxSignalHandlerClass();

template <class L>
class VxBaseSignal;

template <class L>
class VxSignalHandler : public runtime::Object, public IVxDestroyable, public VxSignalHandlerValues {
  VORN_CLASS()

 public:
  using Listener = L;

  void init(Listener listener, bool dispatchOnce) {
    Object::init();
    this->listener = std::move(listener);
    this->dispatchOnce = dispatchOnce;
  }

  Listener listener;
  bool dispatchOnce = false;

  // Clears the listener. A listener may remove itself while it runs, so its
  // callable is cleared only once that call has returned.
  void destroy() override {
    destroyed_ = true;
    function_ = nullptr;
    if (calls_ == 0) listener = nullptr;
  }

 private:
  // Used by the signal that owns the handler, and by name through
  // VxSignalHandlerValues.
  friend class VxBaseSignal<L>;

  bool isDestroyed() const { return destroyed_; }

  template <class... A>
  void call(const A&... args) {
    if (!listener) return;
    CallScope scope(*this);
    listener(args...);
  }

  // The function value that stands for the listener by name: the one it was
  // registered from by name, or one made once from it.
  const runtime::Ref<runtime::Function>& function() const {
    if (!function_ && !destroyed_) function_ = ListenerValues<Listener>::toFunction(listener);
    return function_;
  }
  // Whether the listener came from this function value by name.
  bool isFunction(const runtime::Ref<runtime::Function>& value) const { return function_ && function_ == value; }
  void setFunction(runtime::Ref<runtime::Function> value) { function_ = std::move(value); }

  runtime::Dynamic listenerValue() const override {
    if (destroyed_) return nullptr;
    return runtime::Dynamic(function());
  }
  void setListenerValue(const runtime::Dynamic& value) override {
    function_ = runtime::castDynamic<runtime::Ref<runtime::Function>>(value);
    listener = ListenerValues<Listener>::fromFunction(function_);
  }
  bool dispatchOnceValue() const override { return dispatchOnce; }
  void setDispatchOnceValue(bool value) override { dispatchOnce = value; }

  struct CallScope {
    explicit CallScope(VxSignalHandler& h) : handler(h) { ++handler.calls_; }
    ~CallScope() {
      if (--handler.calls_ == 0 && handler.destroyed_) handler.listener = nullptr;
    }
    VxSignalHandler& handler;
  };

  mutable runtime::Ref<runtime::Function> function_;
  uint64_t order_ = 0;  // the signal's count of registrations when this one was made
  int calls_ = 0;
  bool destroyed_ = false;
};

template <class L>
const runtime::ClassInfo& VxSignalHandler<L>::staticClass() {
  return vxSignalHandlerClass();
}

}  // namespace vorn::util::vxsignal
