#pragma once
// Null-safe release of objects, pooled objects, arrays of them and platform
// bitmaps. Every operation returns null of its argument's type, so an owner
// that assigns the result back to the field it passed clears that field in the
// same statement:
//
//   _point = VxDestroyUtil::put(_point);

#include <concepts>
#include <utility>
#include <vector>

#include "runtime/Ref.h"
#include "vorn/util/IVxDestroyable.h"
#include "vorn/util/IVxPooled.h"

namespace runtime {
class ClassInfo;
}

namespace vorn::util {

class VxDestroyUtil {
 public:
  VxDestroyUtil() = delete;

  // By name the operations take any object or array, and return null.
  static const runtime::ClassInfo& staticClass();

  template <std::derived_from<IVxDestroyable> T>
  static runtime::Ref<T> destroy(const runtime::Ref<T>& object) {
    destroyOne(object.get());
    return nullptr;
  }

  // Empties the array from its last element to its first, destroying each
  // element that is not null; the array itself lives on.
  template <std::derived_from<IVxDestroyable> T>
  static std::vector<runtime::Ref<T>>* destroyArray(std::vector<runtime::Ref<T>>* array) {
    drainFromEnd(array, destroyOne);
    return nullptr;
  }
  template <std::derived_from<IVxDestroyable> T>
  static runtime::Ref<std::vector<runtime::Ref<T>>> destroyArray(const runtime::Ref<std::vector<runtime::Ref<T>>>& array) {
    destroyArray(array.get());
    return nullptr;
  }

  template <std::derived_from<IVxPooled> T>
  static runtime::Ref<T> put(const runtime::Ref<T>& object) {
    putOne(object.get());
    return nullptr;
  }

  // As destroyArray, returning each element to its pool.
  template <std::derived_from<IVxPooled> T>
  static std::vector<runtime::Ref<T>>* putArray(std::vector<runtime::Ref<T>>* array) {
    drainFromEnd(array, putOne);
    return nullptr;
  }
  template <std::derived_from<IVxPooled> T>
  static runtime::Ref<std::vector<runtime::Ref<T>>> putArray(const runtime::Ref<std::vector<runtime::Ref<T>>>& array) {
    putArray(array.get());
    return nullptr;
  }

  // Disposes a platform bitmap (any type with the platform's dispose).
  template <class Bitmap>
    requires requires(Bitmap& b) { b.dispose(); }
  static runtime::Ref<Bitmap> dispose(const runtime::Ref<Bitmap>& bitmap) {
    if (bitmap) bitmap->dispose();
    return nullptr;
  }

 private:
  // Removes the elements last first, handing each to release.
  template <class T, class Element>
  static void drainFromEnd(std::vector<runtime::Ref<T>>* array, void (*release)(Element*)) {
    if (!array) return;
    while (!array->empty()) {
      runtime::Ref<T> last = std::move(array->back());
      array->pop_back();
      release(last.get());
    }
  }

  static void destroyOne(IVxDestroyable* object);
  static void putOne(IVxPooled* object);
};

}  // namespace vorn::util
