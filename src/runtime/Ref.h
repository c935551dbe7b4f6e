#pragma once
// Shared references and two-phase construction.
//
// make<T>(args...) builds the object with its trivial C++ constructor and then
// calls init(args...), which carries the real construction steps. By the time
// init runs the object is fully formed, so virtual calls made from it reach the
// overrides of subclasses, and shared_from_this already works.

#include <memory>
#include <utility>

namespace runtime {

template <class T>
using Ref = std::shared_ptr<T>;

template <class T, class... Args>
Ref<T> make(Args&&... args) {
  Ref<T> object = std::make_shared<T>();
  object->init(std::forward<Args>(args)...);
  return object;
}

}  // namespace runtime
