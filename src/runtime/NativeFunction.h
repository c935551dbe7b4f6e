#pragma once
// Function values made from typed callbacks. Such a value keeps its callback,
// so typed code that reads it back (an ease or a completion callback taken
// from an options record) calls the callback itself: no dynamic arguments and
// nothing allocated per call. Dynamic callers call it as any function value.

#include <cstddef>
#include <type_traits>
#include <utility>

#include "runtime/Callback.h"
#include "runtime/Dynamic.h"
#include "runtime/Reflect.h"

namespace runtime {

template <class Signature>
class NativeFunction;

template <class R, class... A>
class NativeFunction<R(A...)> : public Function {
 public:
  using Native = Callback<R(A...)>;

  void init(Native native) {
    native_ = native;
    Function::init(Callback<Dynamic(const DynArray&)>(
        [native](const DynArray& args) { return callWith(native, CallArgs(args), std::index_sequence_for<A...>()); }));
  }

  const Native& native() const { return native_; }

 private:
  // Missing or mistyped arguments read as their kind's empty value (0 for numbers).
  template <std::size_t... I>
  static Dynamic callWith(const Native& native, [[maybe_unused]] const CallArgs& args, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
      native(fromDynamic<std::decay_t<A>>(args[I])...);
      return Dynamic();
    } else {
      return toDynamic(native(fromDynamic<std::decay_t<A>>(args[I])...));
    }
  }

  Native native_;
};

// The function value of a callback; null for an empty callback.
template <class R, class... A>
Dynamic functionValue(const Callback<R(A...)>& callback) {
  if (!callback) return Dynamic();
  return Dynamic(make<NativeFunction<R(A...)>>(callback));
}

template <class Signature>
struct CallbackOf;

template <class R, class... A>
struct CallbackOf<R(A...)> {
  static Callback<R(A...)> from(const Dynamic& value) {
    Ref<Function> function = value.asFunction();
    if (!function) return nullptr;
    if (auto native = std::dynamic_pointer_cast<NativeFunction<R(A...)>>(function)) return native->native();
    return Callback<R(A...)>([function](A... args) -> R {
      Dynamic result = function->call(DynArray{toDynamic(args)...});
      if constexpr (!std::is_void_v<R>) return fromDynamic<R>(result);
    });
  }
};

// The typed callback of a function value: the very callback it was made from
// when it has this signature, else one that calls it with dynamic arguments;
// empty when the value is not a function.
template <class Signature>
Callback<Signature> callbackOf(const Dynamic& value) {
  return CallbackOf<Signature>::from(value);
}

// A callback by name is a function value, or null for none: so are members,
// arguments and results of callback types read, written and called by name.
template <class R, class... A>
struct FromDynamic<Callback<R(A...)>> {
  static Callback<R(A...)> convert(const Dynamic& v) { return callbackOf<R(A...)>(v); }
};
template <class R, class... A>
struct DynamicFits<Callback<R(A...)>> {
  static bool check(const Dynamic& v) { return v.isNull() || v.asFunction() != nullptr; }
};
template <class R, class... A>
struct ToDynamic<Callback<R(A...)>> {
  static Dynamic convert(const Callback<R(A...)>& callback) { return functionValue(callback); }
};

}  // namespace runtime
