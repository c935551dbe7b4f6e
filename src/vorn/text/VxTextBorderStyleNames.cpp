/*
 * Describes the border styles to the runtime so that they can be found by name.
 */
#include "vorn/text/VxTextBorderStyle.h"

#include "runtime/Reflect.h"

namespace vorn::text {

const runtime::ClassInfo& VxTextBorderStyle::staticClass() {
  static const runtime::ClassInfo info("vorn.text.VxTextBorderStyle", &util::VxEnumValue::staticClass(),
                                       [](runtime::ClassInfo& c) {
                                         // Each name is bound to the address of its static, not to
                                         // a value: staticInit asks for this description before it
                                         // makes the styles, and may replace them later.
                                         runtime::ClassBuilder<VxTextBorderStyle>(c)
                                             .staticVar("NONE", &VxTextBorderStyle::NONE)
                                             .staticVar("SHADOW", &VxTextBorderStyle::SHADOW)
                                             .staticVar("OUTLINE", &VxTextBorderStyle::OUTLINE)
                                             .staticVar("OUTLINE_FAST", &VxTextBorderStyle::OUTLINE_FAST);
                                       });
  return info;
}

}  // namespace vorn::text
