#pragma once
// The colour space a gradient interpolates in.

namespace platform::display {

enum class InterpolationMethod { RGB, LINEAR_RGB };

}  // namespace platform::display
