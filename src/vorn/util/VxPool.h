#pragma once
// A last-in-first-out pool of reusable objects of one class.
//
// Each pooled class owns one pool in its static `_pool`; the pool owns the free
// objects, the caller owns every object it has taken. The most recently
// returned object is the next one handed out, so a few objects stay in
// circulation and a warm pool allocates nothing.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Object.h"
#include "runtime/Reflect.h"
#include "vorn/util/IVxDestroyable.h"

namespace vorn::util {

namespace detail {

// "vorn.math.VxPoint" gives "vorn.util.VxPool_vorn_math_VxPoint".
inline std::string poolClassName(const std::string& elementClass) {
  std::string name = "vorn.util.VxPool_";
  for (char c : elementClass) name += c == '.' ? '_' : c;
  return name;
}

}  // namespace detail

template <class T>
class VxPool : public runtime::Object {
  VORN_CLASS()
 public:
  // The free objects; the last one is the most recently returned.
  std::vector<runtime::Ref<T>> _pool;
  // The class that makes a new object when the pool is empty.
  const runtime::ClassInfo* _class = nullptr;

  void init(const runtime::ClassInfo* elementClass) {
    staticClass();  // registers this instance's class for lookup by name
    _pool.clear();
    _class = elementClass;
  }

  // Hands out the most recently returned object, or a new one. Sets no values.
  virtual runtime::Ref<T> get() {
    if (_pool.empty()) return makeElement();
    runtime::Ref<T> object = std::move(_pool.back());
    _pool.pop_back();
    return object;
  }

  // Returns an object unless it is already in the pool (a scan of the pool).
  virtual void put(const runtime::Ref<T>& object) {
    if (!object) return;
    for (std::size_t i = 0; i < _pool.size(); ++i)
      if (_pool[i] == object) return;
    object->destroy();
    _pool.push_back(object);
  }

  // Returns an object the caller knows is not in the pool.
  virtual void putUnsafe(const runtime::Ref<T>& object) {
    if (!object) return;
    object->destroy();
    _pool.push_back(object);
  }

  // Appends fresh objects; they were never used, so they are not destroyed.
  virtual void preAllocate(int32_t count) {
    for (int32_t i = 0; i < count; ++i) _pool.push_back(makeElement());
  }

  // Empties the pool and hands its objects, undestroyed, to the caller.
  virtual std::vector<runtime::Ref<T>> clear() {
    std::vector<runtime::Ref<T>> old;
    old.swap(_pool);
    return old;
  }

  virtual int32_t get_length() const { return static_cast<int32_t>(_pool.size()); }

 private:
  // Made through the class, since `_class` can be replaced by name.
  runtime::Ref<T> makeElement() const {
    if (!_class) throw runtime::Error("Null Object Reference");
    runtime::Ref<T> object = std::dynamic_pointer_cast<T>(_class->createInstance());
    if (!object) throw runtime::Error("Invalid Cast");
    return object;
  }
};

}  // namespace vorn::util

#include "vorn/util/VxPoolNames.h"
