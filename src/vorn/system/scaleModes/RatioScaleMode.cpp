#include "vorn/system/scaleModes/RatioScaleMode.h"

#include <cmath>

#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/VxG.h"

namespace vorn::system::scaleModes {

void RatioScaleMode::gameSizeFor(int32_t width, int32_t height, int32_t& gameWidth, int32_t& gameHeight) {
  double ratio = static_cast<double>(VxG::width) / VxG::height;
  double windowRatio = static_cast<double>(width) / height;
  // Only the derived side is floored; the other touches the window.
  if (ratio > windowRatio) {
    gameWidth = width;
    gameHeight = runtime::toInt(std::floor(gameWidth / ratio));
  } else {
    gameHeight = height;
    gameWidth = runtime::toInt(std::floor(gameHeight * ratio));
  }
}

const runtime::ClassInfo& RatioScaleMode::staticClass() {
  static const runtime::ClassInfo info("vorn.system.scaleModes.RatioScaleMode", &BaseScaleMode::staticClass(),
                                       [](runtime::ClassInfo& c) { runtime::ClassBuilder<RatioScaleMode>(c).creatable(); });
  return info;
}

}  // namespace vorn::system::scaleModes
