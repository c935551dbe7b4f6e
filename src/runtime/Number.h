#pragma once
// Number conversion and text, the same everywhere in the program.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// The whole number at the start of a text, as the standard integer parse
// reads it: white space, a sign, then decimal digits, or hexadecimal ones
// after "0x"/"0X"; the rest is ignored. None when no digit is there. Out of
// the Int range it saturates instead of wrapping.
std::optional<int32_t> parseIntPrefix(std::string_view text);

// The longest number at the start of a text, as the C library's strtod reads
// it (white space, a sign, decimal or hexadecimal digits with a point and an
// exponent, "inf", "infinity", "nan"), but locale-free; NaN when none.
double parseFloatPrefix(std::string_view text);

// Minimum and maximum that propagate NaN from either side.
double nanMin(double a, double b);
double nanMax(double a, double b);

}  // namespace runtime
