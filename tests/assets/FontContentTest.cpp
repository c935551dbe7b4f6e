// The embedded font: its identity and grid read straight from the file, and
// every glyph as the platform draws it compared with the grid it was built from.

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "assets/EmbeddedFixture.h"
#include "platform/Ref.h"
#include "platform/assets/EmbeddedResources.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/text/Font.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

using platform::make;
using platform::display::BitmapData;

namespace {

const char* kFont = "font_vorn_system__VxAssets_FontDefault";
const char* kFamily = "Vorn Pixel Small";
// Font units to one pixel of the grid; advances and outline points are checked as multiples of it.
constexpr int32_t kUnitsPerPixel = 128;

struct Grid {
  std::vector<std::string> rows;  // rows 0-7 of the line box, as wide as the ink
  // Empty pixel columns between the pen position and the first column of rows.
  int32_t lsb = 0;
};

// The grids of tools/font/glyphs.txt, by character code.
std::map<uint32_t, Grid> glyphGrids() {
  // A file that cannot be opened gives an empty map, which the count of 95 in the drawing test
  // catches.
  std::ifstream in(repoRoot() + "/tools/font/glyphs.txt");
  std::map<uint32_t, Grid> grids;
  // Points into the map. Map entries stay where they are when others are added, so it remains
  // valid while the file is read.
  Grid* current = nullptr;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("char 0x", 0) == 0) {
      // Takes the two hex digits after "char 0x": "char 0x41" gives 65.
      current = &grids[static_cast<uint32_t>(std::stoul(line.substr(7, 2), nullptr, 16))];
    } else if (line.rfind("glyph", 0) == 0) {
      // A glyph section has no character code, so its rows are skipped until the next char line.
      current = nullptr;
    } else if (current && line.rfind("lsb ", 0) == 0) {
      current->lsb = std::stoi(line.substr(4));
    } else if (current && !line.empty() && line.find_first_not_of("#.") == std::string::npos) {
      // Only lines made up wholly of # and . count as rows, so other text in a section is passed
      // over.
      current->rows.push_back(line);
    }
  }
  return grids;
}

// FreeType over the embedded bytes, closed at the end of the test.
struct Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  Face() {
    auto bytes = platform::assets::EmbeddedResources::get(kFont);
    if (FT_Init_FreeType(&library) == 0)
      FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()), static_cast<FT_Long>(bytes.size()),
                         0, &face);
  }
  ~Face() {
    // The face goes first: closing the library also frees its faces, and freeing this one
    // afterwards would touch released memory.
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

class FontContentTest : public EmbeddedFixture {};

TEST_F(FontContentTest, FileHasItsFamilyEveryPrintableGlyphAndGridMetrics) {
  Face f;
  ASSERT_NE(f.face, nullptr) << kFont << ": FreeType cannot open it";
  EXPECT_STREQ(f.face->family_name, kFamily) << kFont << " -- family";
  // FreeType answers 0, the missing-glyph index, for a code the font does not map.
  for (uint32_t code = 0x20; code <= 0x7E; ++code)
    EXPECT_NE(FT_Get_Char_Index(f.face, code), 0u) << kFont << " -- a glyph for every code 0x20-0x7E: 0x" << std::hex
                                                   << code;
  // Walks glyph indices and not codes, so glyphs that no character maps to are held to the grid
  // too.
  for (FT_UInt g = 0; g < static_cast<FT_UInt>(f.face->num_glyphs); ++g) {
    FT_Fixed advance = 0;
    // Without scaling FreeType reports font units, so the remainder by 128 is exact: 768 passes as
    // 6 pixels, 700 would not.
    ASSERT_EQ(FT_Get_Advance(f.face, g, FT_LOAD_NO_SCALE, &advance), 0);
    EXPECT_EQ(advance % kUnitsPerPixel, 0) << kFont << " -- advances are whole pixels: glyph " << g << " " << advance;
    ASSERT_EQ(FT_Load_Glyph(f.face, g, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING), 0);
    const FT_Outline& o = f.face->glyph->outline;
    for (int i = 0; i < o.n_points; ++i)
      if (o.points[i].x % kUnitsPerPixel || o.points[i].y % kUnitsPerPixel)
        ADD_FAILURE() << kFont << " -- outline points on the pixel grid: glyph " << g << " point (" << o.points[i].x
                      << ", " << o.points[i].y << ")";
  }
  for (char digit = '0'; digit <= '9'; ++digit) {
    FT_Fixed advance = 0;
    ASSERT_EQ(FT_Get_Advance(f.face, FT_Get_Char_Index(f.face, static_cast<FT_ULong>(digit)), FT_LOAD_NO_SCALE,
                             &advance),
              0);
    EXPECT_EQ(advance, 6 * kUnitsPerPixel) << kFont << " -- every digit advances 768 units: '" << digit << "'";
  }
}

TEST_F(FontContentTest, PlatformDrawsEveryGlyphAsItsGridAtEightAndItsMultiples) {
  platform::text::Font::registerFont(kFont);
  bool registered = false;
  for (const auto& font : platform::text::Font::enumerateFonts()) registered |= font->get_fontName() == kFamily;
  // The field below picks its font by this family name, so drawing means nothing unless it is
  // registered.
  ASSERT_TRUE(registered) << kFont << " -- registered under its family";

  auto grids = glyphGrids();
  // Codes 0x20 to 0x7E, that is 126 - 32 + 1.
  ASSERT_EQ(grids.size(), 95u) << "tools/font/glyphs.txt";
  // Sizes 8, 16 and 32, where one grid cell covers 1, 2 or 4 pixels a side.
  for (int32_t k : {1, 2, 4}) {
    for (const auto& [code, grid] : grids) {
      // The pixel loop indexes rows 0 to 7, so a short grid must stop the test first.
      ASSERT_EQ(grid.rows.size(), 8u) << "glyph 0x" << std::hex << code;
      auto field = make<platform::text::TextField>();
      platform::text::TextFormat fmt;
      fmt.font = kFamily;
      fmt.size = 8.0 * k;
      field->set_defaultTextFormat(fmt);
      field->set_width(200);
      field->set_text(std::string(1, static_cast<char>(code)));
      // Room for the widest glyph and a margin, so stray ink is caught too.
      const int32_t w = 10 * k + 4, h = 8 * k + 4;
      auto bmp = make<BitmapData>(w, h, true, 0u);
      bmp->draw(std::static_pointer_cast<platform::display::DisplayObject>(field));
      int32_t wrong = 0;
      for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
          // The text starts after the 2-pixel gutter; the line box is 8 font pixels high.
          int32_t gx = (x - 2) / k - grid.lsb, gy = (y - 2) / k;
          // With k = 2 and lsb = 1, the pixel (7, 6) falls on column (7 - 2) / 2 - 1 = 1 of row 2.
          // The tests for x and y >= 2 are needed because division rounds towards zero: x = 1
          // would give column 0 and count the gutter as text. The bounds come before the lookups,
          // as the margin reaches past the grid.
          bool inked = x >= 2 && y >= 2 && gy < 8 && gx >= 0 &&
                       gx < static_cast<int32_t>(grid.rows[size_t(gy)].size()) &&
                       grid.rows[size_t(gy)][size_t(gx)] == '#';
          // Ink has to be opaque black and the rest fully clear, so a smoothed edge counts as
          // wrong.
          if (bmp->getPixel32(x, y) != (inked ? 0xFF000000u : 0u)) ++wrong;
        }
      EXPECT_EQ(wrong, 0) << kFont << " -- rendered glyph equals its grid: '" << static_cast<char>(code) << "' at size "
                          << 8 * k;
    }
  }
}

}  // namespace
