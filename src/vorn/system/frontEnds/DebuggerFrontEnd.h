#pragma once
// The debugger's front end, held in VxG::debugger. So far only the precision
// that debug strings round their numbers to.

#include <cstdint>

#include "runtime/Object.h"

namespace vorn::system::frontEnds {

class DebuggerFrontEnd : public runtime::Object {
  VORN_CLASS()
 public:
  // Decimal places of the numbers in debug strings.
  int32_t precision = 3;
};

}  // namespace vorn::system::frontEnds
