/*
 * Registers the alignment class with the runtime by requesting its description.
 */
#include "vorn/text/VxTextAlign.h"


namespace vorn::text {

void VxTextAlign::staticInit() { staticClass(); }

}  // namespace vorn::text
