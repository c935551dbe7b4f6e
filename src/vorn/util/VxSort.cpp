/*
 * Calls staticClass for its side effect of building the class description.
 */
#include "vorn/util/VxSort.h"

namespace vorn::util {

void VxSort::staticInit() { staticClass(); }

}  // namespace vorn::util
