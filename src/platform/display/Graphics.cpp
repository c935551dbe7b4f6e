#include "platform/display/Graphics.h"

namespace platform::display {

void Graphics::clear() {
  tiles_.clear();
  ++changeCount_;
}

void Graphics::appendTiles(TileCommand command) {
  tiles_.push_back(std::move(command));
  ++changeCount_;
}

}  // namespace platform::display
