/*
 * Compares two bitmaps, recolours a copy and searches for a colour, each by visiting pixels row by
 * row through getPixel32. Colours are matched as whole 32-bit values, so a different alpha alone
 * makes two pixels differ.
 */
#pragma once
// Small checks on the pixels of the game's sprites.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "platform/display/BitmapData.h"

namespace bitmaps {

using platform::display::BitmapData;

inline ::testing::AssertionResult same(const BitmapData& actual, const BitmapData& expected) {
  // Sizes must agree first, because the loops below use one bitmap's bounds to read both. Two
  // bitmaps without pixels but of equal size count as the same.
  if (actual.get_width() != expected.get_width() || actual.get_height() != expected.get_height())
    return ::testing::AssertionFailure() << "size " << actual.get_width() << "x" << actual.get_height()
                                         << ", expected " << expected.get_width() << "x" << expected.get_height();
  for (int32_t y = 0; y < actual.get_height(); ++y)
    for (int32_t x = 0; x < actual.get_width(); ++x)
      if (actual.getPixel32(x, y) != expected.getPixel32(x, y))
        return ::testing::AssertionFailure() << "at " << x << "," << y << ": " << std::hex << actual.getPixel32(x, y)
                                             << ", expected " << expected.getPixel32(x, y);
  return ::testing::AssertionSuccess();
}

// A copy with every pixel of a first colour of the pairs turned into its second.
inline runtime::Ref<BitmapData> replaced(const BitmapData& source,
                                         std::initializer_list<std::pair<uint32_t, uint32_t>> pairs) {
  runtime::Ref<BitmapData> copy = source.clone();
  // Matching reads the untouched source while writes go to the copy, so replacements never chain:
  // the pairs {A, B}, {B, A} swap two colours. If a first colour is listed twice, the later pair
  // wins.
  for (int32_t y = 0; y < copy->get_height(); ++y)
    for (int32_t x = 0; x < copy->get_width(); ++x)
      for (const auto& [from, to] : pairs)
        if (source.getPixel32(x, y) == from) copy->setPixel32(x, y, to);
  return copy;
}

inline bool holds(const BitmapData& bitmap, uint32_t argb) {
  for (int32_t y = 0; y < bitmap.get_height(); ++y)
    for (int32_t x = 0; x < bitmap.get_width(); ++x)
      if (bitmap.getPixel32(x, y) == argb) return true;
  return false;
}

}  // namespace bitmaps
