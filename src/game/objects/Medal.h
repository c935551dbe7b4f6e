#pragma once
// One slot of the medal grid: ten 8 by 8 frames, 0 empty, 1 the grey ring of
// a slot not yet earned, 2 to 9 the medals. Made killed; the play state
// revives it and picks the frame.

#include "vorn/VxSprite.h"

namespace objects {

class Medal : public vorn::VxSprite {
  VORN_CLASS()
 public:
  void init(double x = 0, double y = 0);
};

}  // namespace objects
