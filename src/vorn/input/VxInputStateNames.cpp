/*
 * Exposes the four state constants by name through a class record built on the first call. The
 * entries are getters that wrap the constant in a Dynamic, with no setter beside them.
 */
#include "vorn/input/VxInputState.h"

#include "runtime/Reflect.h"

namespace vorn::input {

const runtime::ClassInfo& VxInputState::staticClass() {
  using runtime::Dynamic;
  static const runtime::ClassInfo info("vorn.input.VxInputState", nullptr, [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<runtime::Object>(c)
        .staticProp("JUST_RELEASED", [] { return Dynamic(JUST_RELEASED); })
        .staticProp("RELEASED", [] { return Dynamic(RELEASED); })
        .staticProp("PRESSED", [] { return Dynamic(PRESSED); })
        .staticProp("JUST_PRESSED", [] { return Dynamic(JUST_PRESSED); });
  });
  return info;
}

}  // namespace vorn::input
