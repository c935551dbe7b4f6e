#pragma once
// Button and axis ids of an Xbox controller, as the pad operations take them.
// Button ids and axis ids are separate number spaces.

#include <cstdint>

namespace runtime {
class ClassInfo;
}

namespace vorn::input::gamepad {

class XboxButtonID {
 public:
  XboxButtonID() = delete;

  // Buttons.
  static constexpr int32_t A = 0;
  static constexpr int32_t B = 1;
  static constexpr int32_t X = 2;
  static constexpr int32_t Y = 3;
  static constexpr int32_t LB = 4;
  static constexpr int32_t RB = 5;
  static constexpr int32_t BACK = 9;
  static constexpr int32_t START = 8;
  static constexpr int32_t LEFT_ANALOGUE = 6;
  static constexpr int32_t RIGHT_ANALOGUE = 7;
  static constexpr int32_t XBOX = 10;
  static constexpr int32_t DPAD_UP = 11;
  static constexpr int32_t DPAD_DOWN = 12;
  static constexpr int32_t DPAD_LEFT = 13;
  static constexpr int32_t DPAD_RIGHT = 14;
  // Axes: the six a new pad holds, triggers at 2 and 5.
  static constexpr int32_t LEFT_ANALOGUE_X = 0;
  static constexpr int32_t LEFT_ANALOGUE_Y = 1;
  static constexpr int32_t RIGHT_ANALOGUE_X = 3;
  static constexpr int32_t RIGHT_ANALOGUE_Y = 4;
  static constexpr int32_t LEFT_TRIGGER = 2;
  static constexpr int32_t RIGHT_TRIGGER = 5;

  static const runtime::ClassInfo& staticClass();
  // Registers the class for lookup by name.
  static void staticInit();
};

}  // namespace vorn::input::gamepad
