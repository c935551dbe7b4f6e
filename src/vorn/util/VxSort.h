#pragma once
// Sort orders and comparators for a group's member sort (a negative result
// puts the first argument first).

#include <cstdint>

#include "runtime/Ref.h"

namespace runtime {
class ClassInfo;
}

namespace vorn::util {

class VxSort {
 public:
  VxSort() = delete;

  static constexpr int32_t ASCENDING = -1;
  static constexpr int32_t DESCENDING = 1;

  // 0 for equal values and for any comparison with NaN.
  static int32_t byValues(int32_t order, double value1, double value2) {
    if (value1 < value2) return order;
    if (value1 > value2) return -order;
    return 0;
  }

  // By vertical position; both objects must be present.
  template <class O>
  static int32_t byY(int32_t order, const runtime::Ref<O>& object1, const runtime::Ref<O>& object2) {
    return byValues(order, yOf(*object1), yOf(*object2));
  }

  static const runtime::ClassInfo& staticClass();

 private:
  // Engine objects keep their position behind a getter.
  template <class O>
  static double yOf(const O& object) {
    if constexpr (requires { object.get_y(); })
      return object.get_y();
    else
      return object.y;
  }

 public:
  // Registers the class for lookup by name.
  static void staticInit();
};

}  // namespace vorn::util
