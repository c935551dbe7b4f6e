/*
 * Checks bitmap fonts built in two ways: from a glyph image scanned for rectangles, and from an
 * image paired with an XML character list. Each test makes its fonts from the small fixtures
 * below, then follows a character code through the font's glyph table to a tile id and on to the
 * rectangle in the cached graphic's tile sheet. The later tests use the same fixtures to check the
 * draw records and pen position that rendering leaves, the text widths, and who holds a font and
 * its image once the shared store is cleared. Images land in the engine-wide bitmap cache, so the
 * key names expected here depend on how many fonts a test has loaded before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/PlatformError.h"
#include "platform/backend/headless/Harness.h"
#include "platform/display/BitmapData.h"
#include "platform/utils/XmlDocument.h"
#include "runtime/Error.h"
#include "support/EngineTest.h"
#include "vorn/VxG.h"
#include "vorn/system/frontEnds/BitmapFrontEnd.h"
#include "vorn/system/layer/TileSheetData.h"
#include "vorn/text/pxText/PxBitmapFont.h"
#include "vorn/util/loaders/CachedGraphics.h"

namespace {

using platform::display::BitmapData;
using platform::geom::Rectangle;
using platform::utils::XmlDocument;
using runtime::make;
using runtime::Ref;
using vorn::VxG;
using vorn::text::pxText::PxBitmapFont;

constexpr uint32_t kBack = 0xFF202020u;
constexpr uint32_t kRed = 0xFFE02020u;
constexpr uint32_t kGreen = 0xFF20E020u;
constexpr uint32_t kBlue = 0xFF2020E0u;

// Glyphs on a background: a blank top line, a row of a 2 x 3 and a 3 x 2
// glyph, a blank line, then a row of one 1 x 2 glyph.
Ref<BitmapData> glyphRow() {
  // Scan order gives the rectangles red, green, blue, and the tests pair letters with them in that
  // order.
  auto image = make<BitmapData>(12, 9, true, kBack);
  image->fillRect({1, 1, 2, 3}, kRed);
  image->fillRect({4, 1, 3, 2}, kGreen);
  image->fillRect({1, 6, 1, 2}, kBlue);
  return image;
}

// The ids 0x43 and 67 are the same code, so C is described twice on purpose. Each char probes one
// rule: plain values, a width above the advance, the space, hexadecimal numbers, and unreadable or
// missing attributes.
const char* const kAngelCode = R"(<?xml version="1.0"?>
<font>
  <info face="test" size="8"/>
  <common lineHeight="8"/>
  <chars count="5">
    <char id="65" x="0" y="0" width="4" height="5" xoffset="1" yoffset="2" xadvance="5"/>
    <char id="66" x="4" y="0" width="6" height="5" xoffset="1" yoffset="-1" xadvance="4"/>
    <char id="32" x="0" y="5" width="2" height="1" xoffset="0" yoffset="7" xadvance="3"/>
    <char id="0x43" x="10" y="0" width="2" height="2" xoffset="0" yoffset="0" xadvance="0x10"/>
    <char id="67" x="bad" width="+3" height="-0"/>
    <kerning first="65" second="66" amount="-1"/>
  </chars>
</font>)";

class PxBitmapFontTest : public EngineTest {
 protected:
  platform::backend::headless::Harness harness;

  void TearDown() override { vorn::initStatics(); }

  // The 16 by 8 size matters: every char in the default XML fits inside it, and the out-of-bounds
  // test expects that size in its message.
  static Ref<PxBitmapFont> angelCode(const std::string& xml = kAngelCode) {
    auto font = make<PxBitmapFont>();
    return font->loadAngelCode(make<BitmapData>(16, 8, true, 0xFFFFFFFFu), XmlDocument::parse(xml));
  }
  // The reference points at a symbol the font's table holds, so the font has to outlive it.
  static const vorn::text::pxText::PxFontSymbol& glyph(const PxBitmapFont& font, int32_t code) {
    return *font._glyphs->at(code);
  }
  // Goes through the tile id instead of the scanned rectangles, so it also proves that the glyph
  // and the sheet agree on the numbering.
  static Rectangle tileRect(const PxBitmapFont& font, int32_t code) {
    return font.get_cachedGraphics()->get_tilesheet()->tileSheet->getTileRect(glyph(font, code).tileID);
  }
};

TEST_F(PxBitmapFontTest, AGlyphRowImageIsScannedRowByRowAndItsBackgroundCleared) {
  const Ref<BitmapData> image = glyphRow();
  auto font = make<PxBitmapFont>()->loadPixelizer(image, "ABC");
  ASSERT_TRUE(font->_tileRects);
  EXPECT_EQ(*font->_tileRects, (std::vector<Rectangle>{{1, 1, 2, 3}, {4, 1, 3, 2}, {1, 6, 1, 2}}));
  EXPECT_EQ(font->get_numLetters(), 3);
  // The glyphs are 3, 2 and 2 high; the tallest sets the font height.
  EXPECT_EQ(font->getFontHeight(), 3);
  EXPECT_EQ(tileRect(*font, 'B'), (Rectangle{4, 1, 3, 2}));
  // The image carries no advance, so the glyph's own width of 3 serves as one.
  EXPECT_EQ(glyph(*font, 'B').xadvance, 3);

  // The image itself is cached, glyphs kept and the background made transparent.
  EXPECT_EQ(font->get_pixels(), image);
  // The first font in an empty cache gets the bare key; the next test sees a number added for the
  // second.
  EXPECT_EQ(VxG::bitmap->get("font")->bitmap, image);
  EXPECT_EQ(image->getPixel32(1, 1), kRed);
  // The last green pixel: the glyph covers x 4 to 6 and y 1 to 2.
  EXPECT_EQ(image->getPixel32(6, 2), kGreen);
  EXPECT_EQ(image->getPixel32(0, 0), 0u);
  EXPECT_EQ(image->getPixel32(11, 8), 0u);
}

TEST_F(PxBitmapFontTest, LettersAndRectanglesPairUpInOrder) {
  // More rectangles than letters: the rest share code 0, the last one winning.
  auto few = make<PxBitmapFont>()->loadPixelizer(glyphRow(), "AB");
  // A, B and code 0, which takes the single rectangle left over.
  EXPECT_EQ(few->_glyphs->size(), 3u);
  EXPECT_EQ(tileRect(*few, 0), (Rectangle{1, 6, 1, 2}));
  // More letters than rectangles: the rest have no glyph.
  auto many = make<PxBitmapFont>()->loadPixelizer(glyphRow(), "ABCDE");
  EXPECT_EQ(many->_glyphs->count('D'), 0u);
  EXPECT_EQ(many->_glyphs->count('E'), 0u);
  EXPECT_EQ(many->_glyphString, "ABCDE");
  // The second font's image takes the next free key.
  EXPECT_TRUE(VxG::bitmap->checkCache("font0"));

  // Without an image the letters are still stored and the glyph table exists, but it is empty and
  // nothing is cached.
  auto none = make<PxBitmapFont>()->loadPixelizer(nullptr, "AB");
  EXPECT_EQ(none->_glyphString, "AB");
  EXPECT_TRUE(none->_glyphs->empty());
  EXPECT_EQ(none->get_cachedGraphics(), nullptr);
}

TEST_F(PxBitmapFontTest, AnAngelCodeDescriptionGivesOneGlyphPerChar) {
  auto font = angelCode();
  // Five chars registered; two of them under 67, the later one kept.
  EXPECT_EQ(font->get_numLetters(), 5);
  // The string lists every char read, duplicates included, which is why the letter count is 5
  // although there are only four distinct codes.
  EXPECT_EQ(font->_glyphString, "AB CC");
  const auto& a = glyph(*font, 'A');
  EXPECT_EQ((std::vector<int32_t>{a.xoffset, a.yoffset, a.xadvance}), (std::vector<int32_t>{1, 2, 5}));
  // Wider than its advance: set flush, advancing by its width.
  const auto& b = glyph(*font, 'B');
  // B is 6 wide with an advance of 4, so its offset of 1 drops to 0 and its advance rises to 6;
  // the vertical offset is left as given.
  EXPECT_EQ((std::vector<int32_t>{b.xoffset, b.yoffset, b.xadvance}), (std::vector<int32_t>{0, -1, 6}));
  // The space always sits 1 down.
  EXPECT_EQ(glyph(*font, ' ').yoffset, 1);
  // The later 67 has unreadable and missing attributes: zeros, but "+3" reads as 3.
  EXPECT_EQ(tileRect(*font, 'C'), (Rectangle{0, 0, 3, 0}));
  // The missing advance reads as 0, which is less than the width of 3, so the same widening as for
  // B applies.
  EXPECT_EQ(glyph(*font, 'C').xadvance, 3);
  // Unlike the glyph table, the symbol list keeps both entries for 67 in document order, so the
  // hexadecimal one can still be inspected at index 3.
  ASSERT_EQ(font->_symbols->size(), 5u);
  EXPECT_EQ((*font->_symbols)[3]->charCode, 67);  // "0x43"
  EXPECT_EQ((*font->_symbols)[3]->xadvance, 16);  // "0x10"
  EXPECT_EQ(font->getFontHeight(), 7);  // A: 2 + 5
}

TEST_F(PxBitmapFontTest, OnlyTheLastFontWithCharsIsReadAndFaultyDescriptionsSaySo) {
  auto font = angelCode(R"(<font><chars><char id="65" width="1" xadvance="1"/></chars></font>
                           <font><info/></font>
                           <font><chars><char id="66" width="2" xadvance="2"/></chars></font>)");
  EXPECT_EQ(font->_glyphString, "B");

  auto empty = angelCode("<other/>");
  EXPECT_TRUE(empty->_glyphs->empty());
  EXPECT_NE(empty->get_cachedGraphics(), nullptr);  // the image is cached all the same

  // A null description leaves the image uncached, in contrast to a readable one that merely has no
  // chars.
  auto reset = make<PxBitmapFont>()->loadAngelCode(make<BitmapData>(4, 4), nullptr);
  EXPECT_EQ(reset->get_cachedGraphics(), nullptr);

  // The cases are a right edge at 15 + 2 = 17, a negative y, a negative width, and two maximum
  // values whose 32-bit sum would wrap to -2 and look as if it were inside the image.
  for (const char* outside : {R"(<font><chars><char id="65" x="15" width="2" height="1"/></chars></font>)",
                              R"(<font><chars><char id="65" y="-1" width="1" height="1"/></chars></font>)",
                              R"(<font><chars><char id="65" width="-4"/></chars></font>)",
                              R"(<font><chars><char id="65" x="2147483647" width="2147483647"/></chars></font>)"}) {
    try {
      angelCode(outside);
      ADD_FAILURE() << "no error for " << outside;
    } catch (const runtime::Error& e) {
      EXPECT_NE(e.message().find("PxBitmapFont: char 65 lies outside the 16x8 image"), std::string::npos)
          << e.message();
    }
  }
  // Malformed text is refused while parsing, with a different error type from the one a badly
  // placed char raises.
  EXPECT_THROW(XmlDocument::parse("<font><chars></font>"), platform::PlatformError);
  EXPECT_THROW(XmlDocument::parse(std::string(XmlDocument::MAX_BYTES + 1, ' ')), platform::PlatformError);
}

TEST_F(PxBitmapFontTest, RenderAppendsOneRecordPerGlyphAndMeasuresTheLine) {
  auto font = angelCode();
  // The leading 99 shows that rendering appends: 1 + 2 glyphs of 6 values (tile id, x, y, red,
  // green, blue) makes 13.
  std::vector<double> data = {99};
  // "A", "~" (no glyph), "B", scale 2, letter spacing 3.
  font->render(data, "A~B", 0xFF8080u, 0xFFFFFFu, 10, 20, 3, 2.0);
  ASSERT_EQ(data.size(), 13u);
  const double tint[3] = {1.0, 128 / 255.0, 128 / 255.0};
  EXPECT_EQ(data[1], glyph(*font, 'A').tileID);
  EXPECT_EQ(data[2], 10 + 1 * 2);
  EXPECT_EQ(data[3], 20 + 2 * 2);
  for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(data[4 + i], tint[i]);
  EXPECT_EQ(data[7], glyph(*font, 'B').tileID);
  EXPECT_EQ(data[8], 10 + 5 * 2 + 3);  // the pen moved by A's advance only
  EXPECT_EQ(data[9], 20 - 1 * 2);
  // 10 + 10 + 3 + 12 + 3 = 38: the pen also moves past the spacing after the last glyph.
  EXPECT_EQ(font->_point.x, 10 + 5 * 2 + 3 + 6 * 2 + 3);
  EXPECT_EQ(font->_point.y, 20);

  std::vector<double> plain;
  // With the last argument false the tint comes from the second colour alone, pure green here.
  font->render(plain, "A", 0xFF8080u, 0x00FF00u, 0, 0, 0, 1.0, false);
  EXPECT_EQ((std::vector<double>(plain.begin() + 3, plain.end())), (std::vector<double>{0, 1, 0}));

  // Advances of the glyphs only; spacing between every pair of characters.
  EXPECT_EQ(font->getTextWidth("A~B", 2), 5 + 6 + 2 * 2);
  EXPECT_EQ(font->getTextWidth("A", 7), 5);
  EXPECT_EQ(font->getTextWidth(""), 0);
  // The first two scanned glyphs are 2 and 3 wide, and 5 * 1.5 = 7.5.
  EXPECT_EQ(make<PxBitmapFont>()->loadPixelizer(glyphRow(), "ab")->getTextWidth("ab", 0, 1.5), 8);  // 7.5 rounds up
}

TEST_F(PxBitmapFontTest, TheStoreKeepsOneFontPerKeyAndClearingDisposesWhatItHolds) {
  auto first = angelCode();
  auto second = angelCode();
  // The key is copied now because the font no longer has a graphic to ask once the store is
  // cleared.
  const std::string secondKey = second->get_cachedGraphics()->key;
  EXPECT_EQ(second->get_cachedGraphics()->get_useCount(), 1);
  PxBitmapFont::store("k", first);
  PxBitmapFont::store("k", second);
  EXPECT_EQ(PxBitmapFont::fetch("k"), second);
  EXPECT_EQ(PxBitmapFont::fetch("never"), nullptr);

  PxBitmapFont::clearStorage();
  EXPECT_EQ(PxBitmapFont::fetch("k"), nullptr);
  EXPECT_EQ(second->_glyphs, nullptr);
  EXPECT_EQ(second->get_cachedGraphics(), nullptr);
  // Its image had no other user, so the cache let it go.
  EXPECT_FALSE(VxG::bitmap->checkCache(secondKey));
  // Being replaced under its key did not dispose the first font; it keeps its glyphs and its one
  // use of its image.
  EXPECT_NE(first->_glyphs, nullptr);
  EXPECT_EQ(first->get_cachedGraphics()->get_useCount(), 1);
}

}  // namespace
