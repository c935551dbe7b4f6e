#pragma once
// Small list operations: shorten, empty, or remove one element in constant
// time at the price of the order. Removed elements are only dropped from the
// array, never destroyed or pooled.

#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Object.h"

namespace vorn::util {

class VxArrayUtil : public runtime::Object {
  VORN_CLASS()

 public:
  // Registers the by-name instances, and VxDestroyUtil's; there is no state.
  static void staticInit();

  // Shortens from the end; never lengthens, and a negative length does nothing.
  template <class T>
  static void setLength(std::vector<T>& array, int32_t newLength) {
    if (newLength < 0) return;
    const std::size_t oldLength = array.size();
    if (static_cast<std::size_t>(newLength) >= oldLength) return;
    for (std::size_t n = oldLength - static_cast<std::size_t>(newLength); n > 0; --n) array.pop_back();
  }

  // Removes the first slot holding the same object (references compare by
  // identity) by moving the last element into it.
  template <class T>
  static std::vector<T>& fastSplice(std::vector<T>& array, const std::type_identity_t<T>& element) {
    for (std::size_t i = 0; i < array.size(); ++i)
      if (array[i] == element) return swapAndPop(array, static_cast<int32_t>(i));
    return array;
  }

  // The index must lie in 0 .. length - 1; it is not checked.
  template <class T>
  static std::vector<T>& swapAndPop(std::vector<T>& array, int32_t index) {
    const std::size_t last = array.size() - 1;
    if (static_cast<std::size_t>(index) != last) array[static_cast<std::size_t>(index)] = std::move(array[last]);
    array.pop_back();
    return array;
  }

  // Empties from the end; a null array is left alone. Only arrays of dynamic
  // values can nest, so only they clear recursively.
  template <class T>
  static void clearArray(std::vector<T>* array, bool /*recursive*/ = false) {
    if (!array) return;
    while (!array->empty()) array->pop_back();
  }
  static void clearArray(runtime::DynArray* array, bool recursive = false);
  template <class T>
  static void clearArray(std::vector<T>& array, bool recursive = false) {
    clearArray(&array, recursive);
  }
};

}  // namespace vorn::util
