#pragma once
// The corners of a stroke (every style is drawn round).

namespace platform::display {

enum class JointStyle { ROUND, MITER, BEVEL };

}  // namespace platform::display
