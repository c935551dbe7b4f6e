/*
 * Turns a rendered bitmap or surface into a gtest result by comparing it with a stored PNG. A
 * surface is first copied into a bitmap, so both kinds go through the same comparison. That
 * comparison either rewrites the golden and stops, or decodes it, checks the size and then scans
 * the pixels. Failures found while comparing save the actual image, and success deletes one left
 * by an earlier run.
 */
#pragma once
// Pixel-exact comparison of a rendered image with tests/golden/<name>.png.
//
//   EXPECT_TRUE(golden::matches(bitmap, "raster/quad_rotated"));
//
// On a difference, or when the golden file is missing, the actual image is
// written beside it as <name>.actual.png and the result names the first
// differing pixel. With VORN_UPDATE_GOLDEN=1 in the environment the golden
// file itself is (re)written and the comparison passes: look at it before
// keeping it.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Rasterizer.h"
#include "platform/utils/ByteArray.h"
#include "support/SourceTree.h"

namespace golden {

inline std::filesystem::path directory() {
  return std::filesystem::path(testsupport::sourceRoot()) / "tests" / "golden";
}

inline bool writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  // Names may contain folders, as "raster/quad_rotated" does, and opening a stream does not create
  // them.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open leaves the stream in a failed state, so the write does nothing and the result is
  // false.
  return static_cast<bool>(out);
}

inline std::string hex(uint32_t v) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", v);
  return text;
}

inline ::testing::AssertionResult matches(const platform::display::BitmapData& actual, const std::string& name) {
  namespace fs = std::filesystem;
  fs::path expectedPath = directory() / (name + ".png");
  fs::path actualPath = directory() / (name + ".actual.png");
  const char* update = std::getenv("VORN_UPDATE_GOLDEN");
  // Only the exact value "1" switches to updating; with any other value the golden is compared and
  // left alone.
  if (update && std::strcmp(update, "1") == 0) {
    if (!writeFile(expectedPath, actual.encodePng()))
      return ::testing::AssertionFailure() << "cannot write " << expectedPath;
    fs::remove(actualPath);
    return ::testing::AssertionSuccess();
  }
  // Each failing path below goes through this, so the actual image is on disk before the message
  // is built. The caller streams the details onto the returned result.
  auto fail = [&]() {
    writeFile(actualPath, actual.encodePng());
    return ::testing::AssertionFailure() << name << ": ";
  };
  std::ifstream in(expectedPath, std::ios::binary);
  if (!in) return fail() << "no golden image " << expectedPath << "; actual written to " << actualPath;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  platform::Ref<platform::display::BitmapData> expected;
  try {
    expected = platform::display::BitmapData::fromBytes(platform::utils::ByteArray::fromBytes(bytes));
  } catch (const std::exception& e) {
    return fail() << "cannot read " << expectedPath << ": " << e.what();
  }
  // Both buffers are indexed with one width below, so unequal sizes must end here.
  if (expected->get_width() != actual.get_width() || expected->get_height() != actual.get_height())
    return fail() << "size " << actual.get_width() << "x" << actual.get_height() << ", golden "
                  << expected->get_width() << "x" << expected->get_height() << "; actual written to " << actualPath;
  int32_t w = actual.get_width(), h = actual.get_height();
  const uint32_t* a = actual.data();
  const uint32_t* e = expected->data();
  int64_t differing = 0;
  int32_t fx = -1, fy = -1;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      if (a[static_cast<size_t>(y) * w + x] != e[static_cast<size_t>(y) * w + x]) {
        // The count covers all differences, but the position is kept only for the first in row
        // order. In an image 160 wide, (3, 2) is index 2 * 160 + 3 = 323.
        if (differing++ == 0) {
          fx = x;
          fy = y;
        }
      }
  if (differing == 0) {
    // Removes the image of an earlier failure, which would no longer describe the current result.
    fs::remove(actualPath);
    return ::testing::AssertionSuccess();
  }
  size_t first = static_cast<size_t>(fy) * w + fx;
  return fail() << differing << " pixels differ; first at (" << fx << ", " << fy << "): actual " << hex(a[first])
                << ", golden " << hex(e[first]) << "; actual written to " << actualPath;
}

inline ::testing::AssertionResult matches(const platform::display::Surface& surface, const std::string& name) {
  auto bitmap = platform::make<platform::display::BitmapData>(surface.width, surface.height, true, 0u);
  // Copies the pixels as one block of 4 bytes each, which relies on surface rows following each
  // other without padding. A bitmap with no pixel storage skips the copy.
  if (bitmap->data())
    std::memcpy(bitmap->data(), surface.pixels, static_cast<size_t>(surface.width) * surface.height * 4);
  return matches(*bitmap, name);
}

}  // namespace golden
