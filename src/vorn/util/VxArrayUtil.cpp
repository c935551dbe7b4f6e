#include "vorn/util/VxArrayUtil.h"

#include "vorn/util/VxDestroyUtil.h"

namespace vorn::util {

using runtime::DynArray;
using runtime::Dynamic;

void VxArrayUtil::staticInit() {
  staticClass();
  // The other static-only foundation, which has no statics of its own to set.
  VxDestroyUtil::staticClass();
}

void VxArrayUtil::clearArray(DynArray* array, bool recursive) {
  if (!array) return;
  while (!array->empty()) {
    Dynamic removed = std::move(array->back());
    array->pop_back();
    if (recursive)
      if (auto inner = removed.asArray()) clearArray(inner.get(), true);
  }
}

}  // namespace vorn::util
