#pragma once
// How a gradient fill maps gradient space to its ratio.

namespace platform::display {

enum class GradientType { LINEAR, RADIAL };

}  // namespace platform::display
