#pragma once
// A pane of glass closing a passage, whole or cracked. The pane is 6 pixels
// wide in an 8-pixel graphic; its hit box is the middle 4 columns at full
// height, the same for both looks.

#include "vorn/VxSprite.h"

namespace objects {

class Glass : public vorn::VxSprite {
  VORN_CLASS()
 public:
  void init(double x = 0, double y = 0, bool broken = false);
};

}  // namespace objects
