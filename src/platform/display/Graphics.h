#pragma once
// A retained list of vector drawing commands, drawn below its owner's children.

#include <cstdint>
#include <vector>

#include "platform/Ref.h"
#include "platform/display/Tilesheet.h"
#include "runtime/Object.h"

namespace platform::display {

class Graphics : public runtime::Object {
 public:
  void clear();
  // Ends an open fill first, then keeps the tile command in call order.
  void appendTiles(TileCommand command);
  // Rises with every change, so a renderer can tell an unchanged frame.
  uint64_t changeCount() const { return changeCount_; }

 private:
  uint64_t changeCount_ = 0;
  std::vector<TileCommand> tiles_;
};

}  // namespace platform::display
