/*
 * Empties a frame's name, rectangle and points; its flags and angle keep their values.
 */
#include "vorn/util/loaders/TextureAtlasFrame.h"

namespace vorn::util::loaders {

void TextureAtlasFrame::destroy() {
  name.clear();
  frame = platform::geom::Rectangle{};
  sourceSize = nullptr;
  offset = nullptr;
}

}  // namespace vorn::util::loaders
