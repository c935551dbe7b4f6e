#pragma once
// How a stroke's thickness follows its owner's scale.

namespace platform::display {

enum class LineScaleMode { NORMAL, NONE, HORIZONTAL, VERTICAL };

}  // namespace platform::display
