#pragma once
// The ends of an open stroke.

namespace platform::display {

enum class CapsStyle { NONE, ROUND, SQUARE };

}  // namespace platform::display
