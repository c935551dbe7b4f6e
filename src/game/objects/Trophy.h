#pragma once
// One icon of the trophy row: nine 10 by 10 frames, 0 the locked outline and
// i + 1 trophy i. The play state picks the frame; the icon never moves.

#include "vorn/VxSprite.h"

namespace objects {

class Trophy : public vorn::VxSprite {
  VORN_CLASS()
 public:
  void init(double x = 0, double y = 0);
};

}  // namespace objects
