#pragma once
// Where the debugger overlay puts a button in its bar; values are shared and compared by identity.

#include "vorn/util/VxEnumValue.h"

namespace vorn::system::debug {

class VxButtonAlignment : public util::VxEnumValue {
  VORN_CLASS()
 public:
  static inline runtime::Ref<VxButtonAlignment> LEFT;
  static inline runtime::Ref<VxButtonAlignment> MIDDLE;
  static inline runtime::Ref<VxButtonAlignment> RIGHT;

  // Makes the values afresh; part of the bootstrap of statics.
  static void staticInit();
};

}  // namespace vorn::system::debug
