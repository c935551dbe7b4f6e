#include "vorn/system/scaleModes/RatioScaleMode.h"

#include <cmath>

#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/math/VxPoint.h"

namespace vorn::system::scaleModes {

void RatioScaleMode::updateGameSize(int32_t width, int32_t height) {
  double ratio = static_cast<double>(VxG::width) / VxG::height;
  double windowRatio = static_cast<double>(width) / height;
  // Only the derived side is floored; the other touches the window exactly.
  if (ratio > windowRatio) {
    gameSize->set_x(width);
    gameSize->set_y(runtime::toInt(std::floor(gameSize->x / ratio)));
  } else {
    gameSize->set_y(height);
    gameSize->set_x(runtime::toInt(std::floor(gameSize->y * ratio)));
  }
}

}  // namespace vorn::system::scaleModes
