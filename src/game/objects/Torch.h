#pragma once
// A standing wall torch whose flame flickers through six frames drawn at
// random, at a random 1 to 4 frames a second, so no two torches keep step.
// It never moves and never collides.

#include <cstdint>

#include "vorn/VxSprite.h"

namespace objects {

class Torch : public vorn::VxSprite {
  VORN_CLASS()
 public:
  // Flame shades, then holder shades, as the art has them and as they burn blue.
  static constexpr uint32_t FIRE[7] = {0xFFF49F17u, 0xFFF55916u, 0xFFE5240Fu, 0xFF410000u,
                                       0xFFBD7C28u, 0xFFAF7120u, 0xFF905F1Fu};
  static constexpr uint32_t BLUE[7] = {0xFF87C1FFu, 0xFF5B84FFu, 0xFF3F46FFu, 0xFF00002Du,
                                       0xFFCCCCCCu, 0xFFBDBDBDu, 0xFFA1A1A1u};

  // Takes the next seven draws of the engine's generator: six frames, then the rate.
  void init(double x = 0, double y = 0);

  // There is no way back: the blue colours are not in the torch's table.
  virtual void blueFlames();
};

}  // namespace objects
