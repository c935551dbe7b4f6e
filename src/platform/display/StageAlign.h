#pragma once
// Where the stage would sit in a larger window. Stored and read back only: the
// stage always maps 1:1 from the window's top-left corner.

namespace platform::display {

enum class StageAlign { TOP_LEFT, TOP, TOP_RIGHT, LEFT, RIGHT, BOTTOM_LEFT, BOTTOM, BOTTOM_RIGHT };

}  // namespace platform::display
