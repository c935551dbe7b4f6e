#pragma once
// How the stage would scale with the window. Stored and read back only: the
// stage always maps 1:1 (the engine does its own fitting).

namespace platform::display {

enum class StageScaleMode { EXACT_FIT, NO_BORDER, NO_SCALE, SHOW_ALL };

}  // namespace platform::display
