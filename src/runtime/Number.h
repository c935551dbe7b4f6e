#pragma once
// Number conversion and text, the same everywhere in the program.

#include <cstdint>
#include <string>

namespace runtime {

// Float to Int: truncation toward zero, wrapped to 32 bits; NaN and the
// infinities give -2147483648.
int32_t toInt(double value);

// Whole-number results of floor, ceil and rounding (halves toward +infinity).
int32_t floorInt(double value);
int32_t ceilInt(double value);
int32_t roundInt(double value);

// 32-bit Int arithmetic that wraps instead of overflowing.
constexpr int32_t wrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
constexpr int32_t wrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
constexpr int32_t wrapMul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
constexpr int32_t wrapNeg(int32_t a) { return static_cast<int32_t>(0u - static_cast<uint32_t>(a)); }

// Ints as "%d"; Floats as "%.10g" with NaN as "nan" and infinities as "inf"
// and "-inf". Locale-free.
std::string formatInt(int32_t value);
std::string formatFloat(double value);

// Minimum and maximum that propagate NaN from either side.
double nanMin(double a, double b);
double nanMax(double a, double b);

}  // namespace runtime
