/*
 * Creates the four shared border styles after registering their class. Running it again makes new
 * objects, so a style held from before no longer compares equal.
 */
#include "vorn/text/VxTextBorderStyle.h"

#include "runtime/Reflect.h"

namespace vorn::text {

void VxTextBorderStyle::staticInit() {
  staticClass();
  NONE = runtime::make<VxTextBorderStyle>(0, "NONE");
  SHADOW = runtime::make<VxTextBorderStyle>(1, "SHADOW");
  OUTLINE = runtime::make<VxTextBorderStyle>(2, "OUTLINE");
  OUTLINE_FAST = runtime::make<VxTextBorderStyle>(3, "OUTLINE_FAST");
}

}  // namespace vorn::text
