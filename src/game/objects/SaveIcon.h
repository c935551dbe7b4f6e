#pragma once
// The small disk shown while saved progress exists (title) or just after a
// save (play). It takes no part in the world.

#include "vorn/VxSprite.h"

namespace objects {

class SaveIcon : public vorn::VxSprite {
  VORN_CLASS()
 public:
  void init(double x = 0, double y = 0);
};

}  // namespace objects
