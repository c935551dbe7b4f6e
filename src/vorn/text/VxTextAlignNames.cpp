/*
 * Describes the alignment class to the runtime so that its four constants can be read by name,
 * each through a small getter.
 */
#include "vorn/text/VxTextAlign.h"

#include "runtime/Reflect.h"

namespace vorn::text {

const runtime::ClassInfo& VxTextAlign::staticClass() {
  using runtime::Dynamic;
  // Built on the first call and shared by later ones.
  static const runtime::ClassInfo info("vorn.text.VxTextAlign", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxTextAlign>(c)
        .staticProp("LEFT", [] { return Dynamic(VxTextAlign::LEFT); })
        .staticProp("CENTER", [] { return Dynamic(VxTextAlign::CENTER); })
        .staticProp("RIGHT", [] { return Dynamic(VxTextAlign::RIGHT); })
        .staticProp("JUSTIFY", [] { return Dynamic(VxTextAlign::JUSTIFY); });
  });
  return info;
}

}  // namespace vorn::text
