#pragma once
// The game's two controls, left and right, from the keys (A and Left arrow,
// D and Right arrow) and the first active gamepad (its hat and first stick
// axis). One instance per screen, added before the sprites that read the
// flags, samples both once per step into statics that anyone may read; the
// flags live on across screens.

#include <cstdint>
#include <string>
#include <vector>

#include "vorn/VxBasic.h"

namespace control {

class TmInput : public vorn::VxBasic {
  VORN_CLASS()
 public:
  static constexpr int32_t AXIS_ID = 0;

  static inline bool leftPressed = false;
  static inline bool rightPressed = false;
  static inline bool leftJustPressed = false;
  static inline bool rightJustPressed = false;
  static inline bool leftJustReleased = false;
  static inline bool rightJustReleased = false;
  // Held at the previous update.
  static inline bool lastFrameLeft = false;
  static inline bool lastFrameRight = false;

  void init() { VxBasic::init(); }

  void update() override;

  static bool leftPressedStatus();
  static bool rightPressedStatus();
  static bool leftKey();
  static bool rightKey();
  static bool leftPad();
  static bool rightPad();
  // Made once: the buttons are read every step.
  static const std::vector<std::string>& LEFT_KEYS() {
    static const std::vector<std::string> keys{"A", "LEFT"};
    return keys;
  }
  static const std::vector<std::string>& RIGHT_KEYS() {
    static const std::vector<std::string> keys{"D", "RIGHT"};
    return keys;
  }

  static void staticInit();
};

}  // namespace control
