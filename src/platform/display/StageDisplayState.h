#pragma once
// Windowed or full screen; both full-screen values mean desktop full screen.

namespace platform::display {

enum class StageDisplayState { NORMAL, FULL_SCREEN, FULL_SCREEN_INTERACTIVE };

}  // namespace platform::display
