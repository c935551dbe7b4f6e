#pragma once
// Button and axis ids of the OUYA controller, as the pad operations take them.
// The axis ids are the console's motion-event axis numbers, so four of them lie
// past the six axes a new pad holds.

#include <cstdint>

namespace runtime {
class ClassInfo;
}

namespace vorn::input::gamepad {

class OUYAButtonID {
 public:
  OUYAButtonID() = delete;

  // Buttons.
  static constexpr int32_t O = 0;
  static constexpr int32_t U = 3;
  static constexpr int32_t Y = 4;
  static constexpr int32_t A = 1;
  static constexpr int32_t LB = 6;
  static constexpr int32_t RB = 7;
  static constexpr int32_t LEFT_ANALOGUE = 10;
  static constexpr int32_t RIGHT_ANALOGUE = 11;
  static constexpr int32_t HOME = 2;
  static constexpr int32_t LEFT_TRIGGER = 8;
  static constexpr int32_t RIGHT_TRIGGER = 9;
  // Axes.
  static constexpr int32_t LEFT_ANALOGUE_X = 0;
  static constexpr int32_t LEFT_ANALOGUE_Y = 1;
  static constexpr int32_t RIGHT_ANALOGUE_X = 11;
  static constexpr int32_t RIGHT_ANALOGUE_Y = 14;
  static constexpr int32_t LEFT_TRIGGER_ANALOG = 17;
  static constexpr int32_t RIGHT_TRIGGER_ANALOG = 18;

  static const runtime::ClassInfo& staticClass();
  // Registers the class for lookup by name.
  static void staticInit();
};

}  // namespace vorn::input::gamepad
