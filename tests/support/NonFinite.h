#pragma once
// The non-finite doubles the drawing tests feed in where numbers are expected.

#include <limits>

inline constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double Inf = std::numeric_limits<double>::infinity();
