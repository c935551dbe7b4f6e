/*
 * Pins the exact results of turning doubles into 32-bit integers and text, of minimum and maximum,
 * of wrapping arithmetic and of reading a number off the front of a string. The tests share no
 * state. The larger ones walk a local table of input and expected result, so a new case is one
 * more row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "runtime/Number.h"

using runtime::formatFloat;
using runtime::toInt;

// The fraction is dropped first, then the whole number is reduced modulo 2^32 into the signed
// range: 4294967297.9 becomes 4294967297, which leaves 1. 1e300 is a multiple of 2^32, hence 0.
TEST(Number, ToIntTruncatesAndWrapsAt32Bits) {
  struct Case {
    double in;
    int32_t out;
  } cases[] = {
      {2147483648.5, INT32_MIN},  // wraps
      {-0.5, 0},
      {4294967296.5, 0},
      {4294967297.9, 1},
      {-2147483648.0, INT32_MIN},
      {-2147483649.0, INT32_MAX},
      {2147483647.9, INT32_MAX},
      {-7.9, -7},
      {std::nan(""), INT32_MIN},
      {1e300, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(toInt(c.in), c.out) << c.in;
}

// Ten significant digits hide the binary error of 0.1 + 0.2. Exponent form starts at exponent 10,
// so 1234567890 prints in full while 12345678901 is shortened.
TEST(Number, FloatTextIsPercentTenG) {
  struct Case {
    double in;
    const char* out;
  } cases[] = {
      {1e-07, "1e-07"},
      {5, "5"},
      {1.23456789e+11, "1.23456789e+11"},
      {1234567890.0, "1234567890"},
      {-0.0, "-0"},
      {0.125, "0.125"},
      {0.1 + 0.2, "0.3"},
      {1.5e-07, "1.5e-07"},
      {12345678901.0, "1.23456789e+10"},
      {std::nan(""), "nan"},
      {-std::nan(""), "nan"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatFloat(c.in), c.out);
  EXPECT_EQ(runtime::formatInt(-2147483647 - 1), "-2147483648");
}

// Comparisons with NaN are false, so a plain a < b ? a : b would give an answer that depends on
// argument order; hence both orders.
TEST(Number, MinMaxPropagateNaNFromEitherSide) {
  EXPECT_TRUE(std::isnan(runtime::nanMin(NAN, 1)));
  EXPECT_TRUE(std::isnan(runtime::nanMin(1, NAN)));
  EXPECT_TRUE(std::isnan(runtime::nanMax(NAN, 1)));
  EXPECT_TRUE(std::isnan(runtime::nanMax(1, NAN)));
  EXPECT_EQ(runtime::nanMin(2, -3), -3);
  EXPECT_EQ(runtime::nanMax(2, -3), 2);
}

TEST(Number, WrappingArithmeticNeverOverflows) {
  EXPECT_EQ(runtime::wrapAdd(INT32_MAX, 1), INT32_MIN);
  EXPECT_EQ(runtime::wrapSub(INT32_MIN, 1), INT32_MAX);
  EXPECT_EQ(runtime::wrapMul(65536, 65536), 0);
  EXPECT_EQ(runtime::wrapNeg(INT32_MIN), INT32_MIN);
  // Halves go up here, where std::round would give -3.
  EXPECT_EQ(runtime::roundInt(-2.5), -2);
  EXPECT_EQ(runtime::floorInt(-0.5), -1);
  EXPECT_EQ(runtime::ceilInt(-0.5), 0);
}

// Out-of-range text clamps to the nearest limit, unlike toInt, which wraps. No digits gives
// nullopt, distinct from a parsed 0.
TEST(Number, LeadingIntReadsAsTheStandardParseAndSaturates) {
  struct Case {
    const char* in;
    std::optional<int32_t> out;
  } cases[] = {
      {"123", 123},
      {"  -42xyz", -42},
      {"+7", 7},
      {"0x1F", 31},
      {"-0XfF", -255},
      {"0x", 0},  // the 0 is read, the x ends it
      {"12\r", 12},
      {"2147483647", INT32_MAX},
      {"2147483648", INT32_MAX},
      {"99999999999999999999999", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"-99999999999999999999999", INT32_MIN},
      {"0x7FFFFFFFFFFF", INT32_MAX},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"x12", std::nullopt},
      {" + 1", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(runtime::parseIntPrefix(c.in), c.out) << '"' << c.in << '"';
}

TEST(Number, LeadingFloatReadsAsStrtodWithoutLocale) {
  struct Case {
    const char* in;
    double out;  // NaN: no number
  } cases[] = {
      {"12abc", 12},
      {" -1.5e2", -150},
      {".5", 0.5},
      {"+3", 3},
      {"0x1p3", 8},
      {"0x", 0},
      {"1e", 1},
      {"inf", INFINITY},
      {"-Infinity", -INFINITY},
      {"1e999", INFINITY},
      {"1e-999", 0},
      {"nan", NAN},
      {"+-1", NAN},
      {"abc", NAN},
      {"", NAN},
      {"e5", NAN},
  };
  for (const Case& c : cases) {
    double got = runtime::parseFloatPrefix(c.in);
    // NaN equals nothing, itself included, so EXPECT_EQ could not pass on these rows.
    if (std::isnan(c.out))
      EXPECT_TRUE(std::isnan(got)) << '"' << c.in << "\" gave " << got;
    else
      EXPECT_EQ(got, c.out) << '"' << c.in << '"';
  }
}
