#pragma once
// The global facade through which engine code reaches the running game.
// It grows with the engine core; for now it holds only the debugger front end.

#include "runtime/Ref.h"

namespace runtime {
class ClassInfo;
}

namespace vorn {

namespace system::frontEnds {
class DebuggerFrontEnd;
}

class VxG {
 public:
  VxG() = delete;

  static inline runtime::Ref<system::frontEnds::DebuggerFrontEnd> debugger;

  static const runtime::ClassInfo& staticClass();
  // Makes the front ends fresh; part of the bootstrap of statics.
  static void staticInit();
};

}  // namespace vorn
