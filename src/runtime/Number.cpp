#include "runtime/Number.h"

#include <charconv>
#include <cmath>

namespace runtime {

int32_t toInt(double value) {
  if (!std::isfinite(value)) return INT32_MIN;
  double whole = std::trunc(value);
  if (whole >= -2147483647.0 && whole <= 2147483647.0) return static_cast<int32_t>(whole);
  // Keep the low 32 bits of the exact integer; fmod is exact for doubles.
  double low = std::fmod(whole, 4294967296.0);
  if (low < 0) low += 4294967296.0;
  return static_cast<int32_t>(static_cast<uint32_t>(low));
}

int32_t floorInt(double value) { return toInt(std::floor(value)); }
int32_t ceilInt(double value) { return toInt(std::ceil(value)); }
int32_t roundInt(double value) { return toInt(std::floor(value + 0.5)); }

std::string formatInt(int32_t value) {
  char buffer[16];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string formatFloat(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  char buffer[40];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 10);
  return std::string(buffer, result.ptr);
}

double nanMin(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return NAN;
  return b < a ? b : a;
}

double nanMax(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return NAN;
  return b > a ? b : a;
}

}  // namespace runtime
