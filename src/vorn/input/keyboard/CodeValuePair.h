#pragma once
// One key of a replay frame: its code and its state. Only the record the
// keyboard's record and playback exchange; there is no replay recorder.

#include <cstdint>

#include "runtime/Object.h"

namespace vorn::input::keyboard {

class CodeValuePair : public runtime::Object {
  VORN_CLASS()
 public:
  int32_t code = 0;
  int32_t value = 0;

  void init(int32_t code, int32_t value);
};

}  // namespace vorn::input::keyboard
