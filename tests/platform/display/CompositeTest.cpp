#include <gtest/gtest.h>

#include <cmath>

#include "platform/display/Rasterizer.h"

using platform::display::BlendMode;
using platform::display::Rasterizer;

namespace {

double unit(uint32_t byte) { return byte / 255.0; }

}  // namespace

// One source (0xFF, 0x80, 0x20) at alpha 0x66 over a destination with
// (0x40, 0xC0, 0xFF); expected bytes worked out in exact rational arithmetic.
TEST(Composite, BlendTableOnTransparentAndOpaqueTargets) {
  struct Case {
    BlendMode blend;
    uint32_t overTransparent;  // destination alpha 0x99
    uint32_t overOpaque;
  };
  const Case cases[] = {
      {BlendMode::NORMAL, 0xC2A59E8A, 0xFF8CA6A6},
      {BlendMode::ADD, 0xC2A5C6D0, 0xFF8CD9FF},
      {BlendMode::MULTIPLY, 0xC268948A, 0xFF409AA6},
      {BlendMode::SCREEN, 0xC2A5BDD0, 0xFF8CCDFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.blend));
    EXPECT_EQ(Rasterizer::composite(0x9940C0FF, false, unit(0xFF), unit(0x80), unit(0x20), unit(0x66), c.blend),
              c.overTransparent);
    EXPECT_EQ(Rasterizer::composite(0xFF40C0FF, true, unit(0xFF), unit(0x80), unit(0x20), unit(0x66), c.blend),
              c.overOpaque);
  }
}

TEST(Composite, ZeroSourceAlphaLeavesThePixelAlone) {
  const BlendMode modes[] = {BlendMode::NORMAL, BlendMode::ADD, BlendMode::MULTIPLY, BlendMode::SCREEN};
  for (BlendMode m : modes) {
    EXPECT_EQ(Rasterizer::composite(0x12345678, false, 1, 1, 1, 0, m), 0x12345678u);
    EXPECT_EQ(Rasterizer::composite(0x00000000, false, 1, 1, 1, 0, m), 0x00000000u);
    EXPECT_EQ(Rasterizer::composite(0xFF345678, true, 1, 1, 1, 0, m), 0xFF345678u);
    EXPECT_EQ(Rasterizer::composite(0xFF345678, true, 1, 1, 1, std::nan(""), m), 0xFF345678u);
  }
}

TEST(Composite, OpaqueNormalSourceIsStoredExactlyOverAnyDestination) {
  const uint32_t dests[] = {0x00000000, 0x01FFFFFF, 0x7F102030, 0x80808080, 0xFEFFFFFF, 0xFF000000};
  for (uint32_t dest : dests)
    for (uint32_t v = 0; v < 256; ++v) {
      uint32_t expected = 0xFF000000 | v << 16 | (255 - v) << 8 | (v * 7 & 0xFF);
      ASSERT_EQ(Rasterizer::composite(dest, false, unit(v), unit(255 - v), unit(v * 7 & 0xFF), 1, BlendMode::NORMAL),
                expected)
          << std::hex << dest << " " << v;
      ASSERT_EQ(Rasterizer::composite(dest | 0xFF000000, true, unit(v), unit(255 - v), unit(v * 7 & 0xFF), 1,
                                      BlendMode::NORMAL),
                expected);
    }
}

TEST(Composite, RoundingHalvesUpAndClamping) {
  // Half of red over empty: colour kept straight, alpha 127.5 rounds up.
  EXPECT_EQ(Rasterizer::composite(0x00000000, false, 1, 0, 0, 0.5, BlendMode::NORMAL), 0x80FF0000u);
  // Half red over opaque blue: the alpha is quantised first, to 128 / 255.
  EXPECT_EQ(Rasterizer::composite(0xFF0000FF, true, 1, 0, 0, 0.5, BlendMode::NORMAL), 0xFF80007Fu);
  // A source alpha that quantises to 0 leaves the pixel alone.
  EXPECT_EQ(Rasterizer::composite(0xFF0000FF, true, 1, 1, 1, 0.4 / 255, BlendMode::NORMAL), 0xFF0000FFu);
  // ADD saturates; out-of-range inputs are clamped to [0, 1].
  EXPECT_EQ(Rasterizer::composite(0xFFC0C0C0, true, unit(0x80), 2, -1, 1, BlendMode::ADD), 0xFFFFFFC0u);
  EXPECT_EQ(Rasterizer::composite(0xFF000000, true, 1, 1, 1, 3, BlendMode::NORMAL), 0xFFFFFFFFu);
  // An opaque target always reads alpha 0xFF, whatever its stored alpha byte.
  EXPECT_EQ(Rasterizer::composite(0x00000000, true, 1, 1, 1, 0.5, BlendMode::MULTIPLY), 0xFF000000u);
}
