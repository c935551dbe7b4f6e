#pragma once
// A sprite that covers every camera it is drawn on with one colour: a single
// pixel, whose colour its owner (a substate) writes, stretched at draw time
// to each camera's full size. Its own position, scale, angle, offset and
// origin play no part, and camera scrolling never moves it.

#include "vorn/VxSprite.h"

namespace vorn::system {

class VxBGSprite : public VxSprite {
  VORN_CLASS()
 public:
  // A transparent pixel in a cache entry of its own.
  void init();

  // One quad per visible, existing camera, centred on it and scaled to its size.
  void draw() override;
};

}  // namespace vorn::system
