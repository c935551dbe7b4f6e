#pragma once
// Function objects with identity.
//
// Two callbacks are equal when they are copies of one callback, when both call
// the same free function, or when both bind the same method to the same
// object; so a method bound afresh finds and removes an earlier registration.
// A callback that binds an object keeps it alive. Copies share one stored
// callable (small plain ones are copied), so passing a callback on, as
// listeners and timers do every step, allocates nothing.

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "runtime/Object.h"

namespace runtime {

class CallbackIdentity {
 public:
  CallbackIdentity() = default;

  template <class F>
  static CallbackIdentity ofFunction(F* function) {
    CallbackIdentity id;
    id.object_ = reinterpret_cast<const void*>(function);
    id.type_ = &typeid(F*);
    return id;
  }

  template <class M>
  static CallbackIdentity ofMethod(const void* object, M method) {
    static_assert(sizeof(M) <= sizeof(method_), "member pointer too large");
    CallbackIdentity id;
    id.object_ = object;
    std::memcpy(id.method_.data(), &method, sizeof(M));
    id.type_ = &typeid(M);
    return id;
  }

  // A callable without a name of its own: equal only to its copies.
  static CallbackIdentity fresh() {
    static std::atomic<uint64_t> counter{0};
    CallbackIdentity id;
    id.serial_ = ++counter;
    return id;
  }

  friend bool operator==(const CallbackIdentity& a, const CallbackIdentity& b) {
    bool sameType = a.type_ == b.type_ || (a.type_ && b.type_ && *a.type_ == *b.type_);
    return sameType && a.object_ == b.object_ && a.method_ == b.method_ && a.serial_ == b.serial_;
  }

 private:
  const void* object_ = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> method_{};
  const std::type_info* type_ = nullptr;
  uint64_t serial_ = 0;
};

template <class Signature>
class Callback;

template <class R, class... A>
class Callback<R(A...)> {
 public:
  using FunctionPointer = R (*)(A...);

  Callback() = default;
  Callback(std::nullptr_t) {}

  Callback(FunctionPointer function) {
    if (function) {
      local_ = function;
      id_ = CallbackIdentity::ofFunction(function);
    }
  }

  // Captureless lambdas convert to a function pointer and so compare by
  // address; any other callable gets an identity of its own.
  template <class F,
            std::enable_if_t<!std::is_same_v<std::decay_t<F>, Callback> &&
                                 !std::is_convertible_v<F, FunctionPointer> &&
                                 std::is_invocable_r_v<R, std::decay_t<F>&, A...>,
                             int> = 0>
  Callback(F&& callable) : id_(CallbackIdentity::fresh()) {
    store(std::forward<F>(callable));
  }

  template <class F,
            std::enable_if_t<!std::is_same_v<std::decay_t<F>, Callback> &&
                                 std::is_convertible_v<F, FunctionPointer> &&
                                 !std::is_same_v<std::decay_t<F>, FunctionPointer> &&
                                 !std::is_same_v<std::decay_t<F>, std::nullptr_t>,
                             int> = 0>
  Callback(F&& callable) : Callback(static_cast<FunctionPointer>(callable)) {}

  // Binds a method to a shared object, which the callback keeps alive.
  template <class T, class M>
  static Callback bind(const Ref<T>& object, M method) {
    Callback cb;
    if (!object) return cb;
    cb.store([object, method](A... args) -> R { return ((*object).*method)(std::forward<A>(args)...); });
    cb.id_ = CallbackIdentity::ofMethod(identityOf(object.get()), method);
    return cb;
  }

  // Binds a method to an engine object given by pointer (typically `this`).
  template <class T, class M, std::enable_if_t<std::is_base_of_v<Object, T>, int> = 0>
  static Callback bind(T* object, M method) {
    if (!object) return Callback();
    return bind(std::static_pointer_cast<T>(object->shared_from_this()), method);
  }

  explicit operator bool() const { return shared_ || local_; }

  R operator()(A... args) const {
    if (shared_) return (*shared_)(std::forward<A>(args)...);
    return local_(std::forward<A>(args)...);
  }

  friend bool operator==(const Callback& a, const Callback& b) { return a.id_ == b.id_; }
  friend bool operator==(const Callback& a, std::nullptr_t) { return !a; }

 private:
  template <class T>
  static const void* identityOf(T* object) {
    if constexpr (std::is_polymorphic_v<T>)
      return dynamic_cast<const void*>(object);
    else
      return object;
  }

  using Function = std::function<R(A...)>;

  // A callable that the function wrapper keeps in itself is held by value;
  // any other is shared between the copies.
  template <class F>
  void store(F&& callable) {
    using T = std::decay_t<F>;
    if constexpr (std::is_same_v<T, Function>)
      if (!callable) return;  // an empty wrapper is no callback
    if constexpr (std::is_trivially_copyable_v<T> && sizeof(T) <= 2 * sizeof(void*))
      local_ = std::forward<F>(callable);
    else
      shared_ = std::make_shared<const Function>(std::forward<F>(callable));
  }

  Function local_;
  std::shared_ptr<const Function> shared_;
  CallbackIdentity id_;
};

}  // namespace runtime
