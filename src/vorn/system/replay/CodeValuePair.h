#pragma once
// One key of a replay frame: the key's code and its input state.

#include <cstdint>

#include "runtime/Object.h"

namespace vorn::system::replay {

class CodeValuePair : public runtime::Object {
  VORN_CLASS()
 public:
  int32_t code = 0;   // the key's index in the keyboard's key list
  int32_t value = 0;  // a VxInputState value

  void init(int32_t code, int32_t value);
};

}  // namespace vorn::system::replay
