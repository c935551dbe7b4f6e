#pragma once
// Stand-in for a substate's background: only the one pixel that holds the
// background colour (alpha included); it is not drawn over its cameras.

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
