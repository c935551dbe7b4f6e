#pragma once
// How a drawn pixel combines with what is below it.

namespace platform::display {

enum class BlendMode { NORMAL, ADD, MULTIPLY, SCREEN };

}  // namespace platform::display
