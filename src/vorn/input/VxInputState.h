#pragma once
// The four states of a digital input. Inputs store, pass and compare states as
// plain integers, so the names are integer constants rather than an enum.

#include <cstdint>

namespace runtime {
class ClassInfo;
}

namespace vorn::input {

struct VxInputState {
  static constexpr int32_t JUST_RELEASED = -1;  // released since the last step
  static constexpr int32_t RELEASED = 0;        // up
  static constexpr int32_t PRESSED = 1;         // held down
  static constexpr int32_t JUST_PRESSED = 2;    // pressed since the last step

  // The states by name, read only.
  static const runtime::ClassInfo& staticClass();
};

}  // namespace vorn::input
