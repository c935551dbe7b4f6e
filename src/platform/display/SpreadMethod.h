#pragma once
// What a gradient shows beyond its ends.

namespace platform::display {

enum class SpreadMethod { PAD, REFLECT, REPEAT };

}  // namespace platform::display
