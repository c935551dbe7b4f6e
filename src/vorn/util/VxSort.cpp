#include "vorn/util/VxSort.h"

#include "runtime/Reflect.h"

namespace vorn::util {

void VxSort::staticInit() { staticClass(); }

}  // namespace vorn::util
