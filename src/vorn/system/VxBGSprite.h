#pragma once
// Stand-in for a substate's background until sprites land: only the one
// pixel that holds the background colour (alpha included). Drawing it
// stretched over each of its cameras comes with the sprite subsystem.

#include "platform/display/BitmapData.h"
#include "vorn/VxBasic.h"

namespace vorn::system {

class VxBGSprite : public VxBasic {
  VORN_CLASS()
 public:
  runtime::Ref<platform::display::BitmapData> pixels;

  void init();
};

}  // namespace vorn::system
