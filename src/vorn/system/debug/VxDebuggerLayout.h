#pragma once
// The arrangements of the debugger overlay's windows; values are shared and compared by identity.

#include "vorn/util/VxEnumValue.h"

namespace vorn::system::debug {

class VxDebuggerLayout : public util::VxEnumValue {
  VORN_CLASS()
 public:
  static inline runtime::Ref<VxDebuggerLayout> STANDARD;
  static inline runtime::Ref<VxDebuggerLayout> MICRO;
  static inline runtime::Ref<VxDebuggerLayout> BIG;
  static inline runtime::Ref<VxDebuggerLayout> TOP;
  static inline runtime::Ref<VxDebuggerLayout> LEFT;
  static inline runtime::Ref<VxDebuggerLayout> RIGHT;

  // Makes the values afresh; part of the bootstrap of statics.
  static void staticInit();
};

}  // namespace vorn::system::debug
