/*
 * Converts between doubles, Ints and text. The rounding functions round as doubles and then share
 * toInt, so they wrap and treat NaN as it does. Text goes through to_chars and from_chars, which
 * ignore the locale, and both parsers skip white space and one sign themselves before reading
 * digits.
 */
#include "runtime/Number.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace runtime {

int32_t toInt(double value) {
  if (!std::isfinite(value)) return INT32_MIN;
  double whole = std::trunc(value);
  if (whole >= -2147483647.0 && whole <= 2147483647.0) return static_cast<int32_t>(whole);
  // Keep the low 32 bits of the exact integer; fmod is exact for doubles.
  double low = std::fmod(whole, 4294967296.0);
  // fmod keeps the dividend's sign, and converting a negative whole double to unsigned is
  // undefined, so negatives move up first. For -4294967297.0 the remainder -1 becomes 4294967295,
  // which casts to -1.
  if (low < 0) low += 4294967296.0;
  return static_cast<int32_t>(static_cast<uint32_t>(low));
}

int32_t floorInt(double value) { return toInt(std::floor(value)); }
int32_t ceilInt(double value) { return toInt(std::ceil(value)); }
// 2.5 gives 3 and -2.5 gives -2.
int32_t roundInt(double value) { return toInt(std::floor(value + 0.5)); }

std::string formatInt(int32_t value) {
  char buffer[16];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string formatFloat(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  // Ten digits with sign, point and exponent fit easily, so the result's error code is not
  // checked.
  char buffer[40];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 10);
  return std::string(buffer, result.ptr);
}

namespace {

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The word must be lower case, as only the text is folded.
bool startsWithNoCase(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if ((text[i] | 0x20) != word[i]) return false;
  return true;
}

}  // namespace

std::optional<int32_t> parseIntPrefix(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  // The prefix counts only with a hexadecimal digit after it; "0xg" reads as decimal 0 and stops
  // at the x.
  if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') && i + 2 < text.size() &&
      hexValue(text[i + 2]) >= 0) {
    base = 16;
    i += 2;
  }
  // Accumulated as a magnitude that stops growing past the Int range.
  constexpr int64_t kLimit = int64_t{1} << 31;
  int64_t magnitude = 0;
  bool any = false;
  for (; i < text.size(); ++i) {
    int digit = hexValue(text[i]);
    if (digit < 0 || digit >= base) break;
    any = true;
    // Later digits are still consumed but no longer added, so the 64-bit value cannot overflow.
    // "0xFFFFFFFF" reaches 4294967295 and saturates to 2147483647.
    if (magnitude <= kLimit) magnitude = magnitude * base + digit;
  }
  if (!any) return std::nullopt;
  if (negative) return magnitude >= kLimit ? INT32_MIN : static_cast<int32_t>(-magnitude);
  return magnitude >= kLimit ? INT32_MAX : static_cast<int32_t>(magnitude);
}

double parseFloatPrefix(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::string_view rest = text.substr(i);
  // from_chars accepts a minus of its own, so "+-5" would otherwise read as -5.
  if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) return NAN;  // one sign only
  double value = NAN;
  if (startsWithNoCase(rest, "inf")) {
    value = INFINITY;
  } else if (startsWithNoCase(rest, "nan")) {
    return NAN;
  } else {
    auto format = std::chars_format::general;
    // from_chars wants hexadecimal digits without their "0x", so the prefix is removed here.
    if (rest.size() > 2 && rest[0] == '0' && (rest[1] | 0x20) == 'x' &&
        (hexValue(rest[2]) >= 0 || (rest[2] == '.' && rest.size() > 3 && hexValue(rest[3]) >= 0))) {
      format = std::chars_format::hex;
      rest.remove_prefix(2);
    }
    auto result = std::from_chars(rest.data(), rest.data() + rest.size(), value, format);
    if (result.ec == std::errc::invalid_argument) return NAN;
    if (result.ec == std::errc::result_out_of_range) {
      // As strtod: infinity above the range, zero below it.
      std::string_view read(rest.data(), static_cast<std::size_t>(result.ptr - rest.data()));
      // In hexadecimal text "e" is a digit, so the exponent mark is "p". "1e-400" gives 0 and
      // "1e400" infinity.
      std::size_t mark = read.find_first_of(format == std::chars_format::hex ? "pP" : "eE");
      bool tiny = mark != std::string_view::npos && mark + 1 < read.size() && read[mark + 1] == '-';
      value = tiny ? 0.0 : INFINITY;
    }
  }
  // The sign is applied last, so "-inf" and "-0" keep theirs.
  return negative ? -value : value;
}

double nanMin(double a, double b) {
  // Comparisons with NaN are false, so without this test a NaN in b would be lost and a returned.
  if (std::isnan(a) || std::isnan(b)) return NAN;
  return b < a ? b : a;
}

double nanMax(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return NAN;
  return b > a ? b : a;
}

}  // namespace runtime
