/*
 * Describes the key pair to the reflection runtime, with both fields open by name.
 */
#include "vorn/system/replay/CodeValuePair.h"

#include "runtime/Reflect.h"

namespace vorn::system::replay {

const runtime::ClassInfo& CodeValuePair::staticClass() {
  static const runtime::ClassInfo info("vorn.system.replay.CodeValuePair", &Object::staticClass(),
                                       [](runtime::ClassInfo& c) {
                                         // These strings are the run-time names of the fields,
                                         // while the replay text written by FrameRecord holds
                                         // numbers alone and does not depend on them.
                                         runtime::ClassBuilder<CodeValuePair>(c)
                                             .var("code", &CodeValuePair::code)
                                             .var("value", &CodeValuePair::value);
                                       });
  return info;
}

}  // namespace vorn::system::replay
