/*
 * Lays out and draws text fields in one embedded pixel font and compares sizes, line counts,
 * positions and pixels with exact numbers. Before each test the fixture stops the context and
 * registers the font again, so fields built afterwards have something to measure with. The helper
 * field() builds a field of size 8 and width 100 unless told otherwise; tests then change its
 * format, wrapping or sizing and read the result back or draw it into a bitmap. Much of the
 * arithmetic rests on one rule: text sits 2 pixels inside the box on each side, so a box 100 wide
 * has 96 for text.
 */
#include "platform/text/TextField.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Context.h"
#include "platform/PlatformError.h"
#include "platform/assets/EmbeddedResources.h"
#include "platform/display/BitmapData.h"
#include "platform/text/Font.h"
#include "support/SourceTree.h"

using platform::make;
using platform::Ref;
using platform::display::BitmapData;
using platform::text::TextField;
using platform::text::TextFieldAutoSize;
using platform::text::TextFormat;

namespace {

const std::string kRepo = testsupport::sourceRoot();

// Read once and kept for the whole run, because the resource entry made in SetUp holds a bare
// pointer into this vector. A font file that cannot be opened gives an empty vector here, not an
// error.
const std::vector<unsigned char>& fontBytes() {
  static const std::vector<unsigned char> bytes = [] {
    std::ifstream in(kRepo + "/assets/fonts/vorn_pixel_small.ttf", std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
  }();
  return bytes;
}

const char* kFont = "font_vorn_system__VxAssets_FontDefault";

class TextFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Context::stop();
    // Static, so that the one-element span given to addTable still points at a live entry after
    // SetUp returns.
    static platform::assets::ResourceEntry entry;
    entry = {kFont, fontBytes().data(), fontBytes().size()};
    platform::assets::EmbeddedResources::addTable({&entry, 1});
    platform::text::Font::registerFont(kFont);
  }
  // Stopping the context also drops the registered font, so a test leaves none behind for the
  // next.
  void TearDown() override { platform::Context::stop(); }

  // The default format is set before the text, because new text takes the default format of that
  // moment.
  static Ref<TextField> field(const std::string& text, double size = 8, double width = 100) {
    auto f = make<TextField>();
    TextFormat fmt;
    fmt.size = size;
    f->set_defaultTextFormat(fmt);
    f->set_width(width);
    f->set_text(text);
    return f;
  }
};

// The grids the font was built from, by character.
std::map<char, std::vector<std::string>> glyphGrids(std::map<char, int>& lsb) {
  // A small state machine: a "char 0x.." line opens a character and the lines after it belong to
  // it, until a "glyph" line sets `current` to 0 and so skips what follows. `lsb` is filled only
  // for characters that have such a line; callers take 0 for the others.
  std::ifstream in(kRepo + "/tools/font/glyphs.txt");
  std::map<char, std::vector<std::string>> grids;
  std::string line;
  char current = 0;
  while (std::getline(in, line)) {
    if (line.rfind("char 0x", 0) == 0) {
      current = static_cast<char>(std::stoi(line.substr(7, 2), nullptr, 16));
      // Makes the entry even if no rows follow, so the number of grids is the number of characters
      // listed.
      grids[current];
    } else if (line.rfind("glyph", 0) == 0) {
      current = 0;
    } else if (current && line.rfind("lsb ", 0) == 0) {
      lsb[current] = std::stoi(line.substr(4));
    } else if (current && !line.empty() && line.find_first_not_of("#.") == std::string::npos) {
      grids[current].push_back(line);
    }
  }
  return grids;
}

// Widths scale with the size: "Hello" is 20 at 8 and 80 at 32. "a b" is 5 + 4 + 5 = 14, yet "ab  "
// is 10, since trailing spaces are not measured. An empty text still counts as one line but has no
// height.
TEST_F(TextFieldTest, MeasuresWithTheFontAdvancesAtEverySize) {
  struct Case {
    std::string text;
    double size;
    double width, height;
  } cases[] = {
      {"Hello", 8, 20, 8},  {"Hello", 16, 40, 16}, {"Hello", 32, 80, 32}, {"0123456789", 8, 60, 8},
      {"a b", 8, 14, 8},    {"ab  ", 8, 10, 8},     {"", 8, 0, 0},        {"Distance: 32767", 8, 73, 8},
  };
  for (const auto& c : cases) {
    auto f = field(c.text, c.size);
    EXPECT_EQ(f->get_textWidth(), c.width) << c.text << " @" << c.size;
    EXPECT_EQ(f->get_textHeight(), c.height) << c.text << " @" << c.size;
    EXPECT_EQ(f->get_numLines(), 1) << c.text;
  }
}

// The pair \r\n is one break, so the first case gives four lines, and the text width is that of
// the widest line. In a box of 20 there are 16 for text: two m's of 6 fit and a third would need
// 18, hence three lines of 12.
TEST_F(TextFieldTest, BreaksLinesAtBreaksAndWhenWrapping) {
  struct Case {
    std::string text;
    bool wrap;
    double width;
    int lines;
    double textWidth;
  } cases[] = {
      {"a\nb\r\nc\rd", false, 100, 4, 5},
      {"a\n\nb", false, 100, 3, 5},
      {"aaa bbb ccc", true, 30, 3, 15},      // 26 available: "aaa bbb" is 34
      {"aaa bbb ccc", true, 38, 2, 34},      // 34 fits exactly
      {"mmmmmm", true, 20, 3, 12},           // too wide alone: broken between characters
      {"mmmmmm", true, 6, 6, 6},             // at least one character per line
      {"aaa bbb ccc", false, 30, 1, 53},
  };
  for (const auto& c : cases) {
    auto f = field(c.text, 8, c.width);
    f->set_wordWrap(c.wrap);
    EXPECT_EQ(f->get_numLines(), c.lines) << c.text << " in " << c.width;
    EXPECT_EQ(f->get_textWidth(), c.textWidth) << c.text << " in " << c.width;
    EXPECT_EQ(f->get_textHeight(), 8 * c.lines) << c.text;
  }
}

// The slack is 100 - 4 - 20 = 76. Centre adds half of it to the inset, 2 + 38 = 40, and right adds
// all, 2 + 76 = 78; a justified single line starts where a left one does.
TEST_F(TextFieldTest, AlignsEachLineInTheBox) {
  struct Case {
    const char* align;
    double x;
  } cases[] = {{"left", 2}, {"justify", 2}, {"center", 40}, {"right", 78}};
  for (const auto& c : cases) {
    auto f = make<TextField>();
    TextFormat fmt;
    fmt.size = 8;
    fmt.align = c.align;
    f->set_defaultTextFormat(fmt);
    f->set_text("Hello");  // 20 wide in a 100 box: slack 76
    EXPECT_EQ(f->layout().lines().at(0).x, c.x) << c.align;
  }
}

// The box shrinks from 100 to 20 + 4 = 24. Starting at x 10, its right edge is at 110 and its
// middle at 60, so keeping the right edge gives x 86 and keeping the middle gives 48.
TEST_F(TextFieldTest, AutoSizeFitsTheBoxAndKeepsTheChosenEdge) {
  struct Case {
    TextFieldAutoSize mode;
    double x;
  } cases[] = {{TextFieldAutoSize::LEFT, 10}, {TextFieldAutoSize::RIGHT, 86}, {TextFieldAutoSize::CENTER, 48}};
  for (const auto& c : cases) {
    auto f = field("Hello");
    f->set_x(10);
    f->set_autoSize(c.mode);
    EXPECT_EQ(f->get_textWidth(), 20);
    EXPECT_EQ(f->boxWidth(), 24);
    EXPECT_EQ(f->boxHeight(), 12);
    EXPECT_EQ(f->get_x(), c.x);
  }
  auto wrapped = field("Hello");
  wrapped->set_wordWrap(true);
  wrapped->set_autoSize(TextFieldAutoSize::LEFT);
  EXPECT_EQ(wrapped->get_textHeight(), 8);
  EXPECT_EQ(wrapped->boxWidth(), 100);  // a wrapped field keeps its width
  EXPECT_EQ(wrapped->boxHeight(), 12);
}

// Ranges include the start and exclude the end: 1, 2 is the "b" alone, whose advance doubles from
// 5 to 10. A property that is not the same over the queried range comes back empty.
TEST_F(TextFieldTest, FormatRangesGiveEachByteItsOwnFormat) {
  auto f = field("abcd");
  TextFormat big;
  big.size = 16;
  f->setTextFormat(big, 1, 2);
  EXPECT_EQ(f->get_textHeight(), 16);           // the line takes the tallest character
  EXPECT_EQ(f->get_textWidth(), 5 + 10 + 5 + 5);
  EXPECT_EQ(f->getTextFormat(1, 2).size, 16.0);
  EXPECT_FALSE(f->getTextFormat(0, 2).size.has_value());  // differs across the range
  EXPECT_EQ(f->getTextFormat(0, 2).color, 0);              // common to the range
  f->setTextFormat(big, -5, 99);                           // clamped to the text
  EXPECT_EQ(f->getTextFormat().size, 16.0);
  f->set_text("xy");  // new text takes the default format again
  EXPECT_EQ(f->getTextFormat().size, 8.0);
}

TEST_F(TextFieldTest, AFieldWhoseTextChangesIsLaidOutAndDrawnAsAFreshOne) {
  // Pixels are compared besides the measurements because a leftover colour would change no width,
  // height or line count.
  const auto picture = [](const Ref<TextField>& f) {
    auto bmp = make<BitmapData>(110, 40, true, 0);
    bmp->draw(std::static_pointer_cast<platform::display::DisplayObject>(f));
    return std::vector<uint32_t>(bmp->data(), bmp->data() + 110 * 40);
  };
  TextFormat wide;
  wide.size = 16;
  wide.bold = true;
  wide.leftMargin = 6;
  wide.color = 0xFF0000;
  // Each text after one of another length and other formats: the same as a field that only ever had it.
  // Longer texts creep past the spare formats of earlier ones.
  const std::vector<std::string> texts{"ab\ncd\nef gh", "x", "ab\ncd\nef gh", "", "Hello world", "ab",
                                       "ab\ncd\nef gh ij", "Hello\nworld, hello again"};
  for (TextFieldAutoSize mode : {TextFieldAutoSize::NONE, TextFieldAutoSize::LEFT}) {
    auto reused = field("");
    reused->set_autoSize(mode);
    for (const std::string& text : texts) {
      reused->set_text(text);
      auto fresh = field(text);
      fresh->set_autoSize(mode);
      const std::string what = text + (mode == TextFieldAutoSize::NONE ? " fixed" : " sized");
      EXPECT_EQ(reused->get_numLines(), fresh->get_numLines()) << what;
      EXPECT_EQ(reused->get_textWidth(), fresh->get_textWidth()) << what;
      EXPECT_EQ(reused->get_textHeight(), fresh->get_textHeight()) << what;
      EXPECT_EQ(reused->boxWidth(), fresh->boxWidth()) << what;
      EXPECT_EQ(picture(reused), picture(fresh)) << what;
      // Formats that the next text must not inherit.
      reused->setTextFormat(wide, 0, 3);
    }
  }
  // The same format again changes nothing; another one is laid out.
  auto f = field("abcd");
  f->setTextFormat(wide, 1, 2);
  const double width = f->get_textWidth();
  f->setTextFormat(wide, 1, 2);
  EXPECT_EQ(f->get_textWidth(), width);
  // Sets back the two properties that change advances, size and bold. Margin and colour are left
  // unset, and the width must still return to that of a plain field.
  TextFormat small;
  small.size = 8;
  small.bold = false;
  f->setTextFormat(small, 1, 2);
  EXPECT_EQ(f->get_textWidth(), field("abcd")->get_textWidth());
}

// At size 8k each grid cell becomes a block of k by k pixels, starting at the 2 pixel inset.
// Integer division maps a pixel to its cell, and the bearing shifts the column: with k 2 and
// bearing 1, x 5 gives column 5 / 2 - 1 = 1. Columns left or right of the grid must be blank. The
// lookup needs at least eight rows for each character.
TEST_F(TextFieldTest, GlyphsDrawExactlyTheirGridsAtEightAndItsMultiples) {
  std::map<char, int> lsb;
  auto grids = glyphGrids(lsb);
  ASSERT_EQ(grids.size(), 95u);
  for (int k : {1, 2, 4}) {
    for (const auto& [ch, rows] : grids) {
      auto f = field(std::string(1, ch), 8.0 * k, 200);
      auto bmp = make<BitmapData>(60 * k, 8 * k + 4, true, 0);
      bmp->draw(std::static_pointer_cast<platform::display::DisplayObject>(f));
      int off = lsb.count(ch) ? lsb[ch] : 0;
      for (int y = 0; y < 8 * k; ++y)
        for (int x = 0; x < 7 * k; ++x) {
          int gx = x / k - off, gy = y / k;
          bool inked = gx >= 0 && gx < static_cast<int>(rows[static_cast<size_t>(gy)].size()) &&
                       rows[static_cast<size_t>(gy)][static_cast<size_t>(gx)] == '#';
          ASSERT_EQ(bmp->getPixel32(2 + x, 2 + y), inked ? 0xFF000000u : 0u)
              << "'" << ch << "' at size " << 8 * k << ", pixel " << x << "," << y;
        }
    }
  }
}

TEST_F(TextFieldTest, ColourBoldAndUnderlineAreDrawn) {
  auto f = field("i");
  TextFormat fmt;
  fmt.color = 0x12AB34;
  fmt.bold = true;
  fmt.underline = true;
  f->setTextFormat(fmt);
  EXPECT_EQ(f->get_textWidth(), 3);  // advance 2, +1 for bold
  auto bmp = make<BitmapData>(20, 14, true, 0);
  bmp->draw(std::static_pointer_cast<platform::display::DisplayObject>(f));
  EXPECT_EQ(bmp->getPixel32(2, 3), 0xFF12AB34u);  // the stem
  EXPECT_EQ(bmp->getPixel32(3, 3), 0xFF12AB34u);  // drawn again one pixel right
  EXPECT_EQ(bmp->getPixel32(2, 2 + 6 + 1), 0xFF12AB34u);  // underline below the baseline (row 6)
  // The row between stem and underline stays blank, which pins the underline to row 7 and not row
  // 6.
  EXPECT_EQ(bmp->getPixel32(2, 2 + 6), 0u);
}

// Stopping the context undoes the registration made in SetUp; a field without a font measures zero
// and raises nothing.
TEST_F(TextFieldTest, WithoutAFontTextsAreEmpty) {
  platform::Context::stop();
  auto f = field("Hello");
  EXPECT_EQ(f->get_textWidth(), 0);
  EXPECT_EQ(f->get_textHeight(), 0);
}

// An unknown family resolves to the same font as the registered one, and registering a name twice
// adds no second entry. A resource that is no font raises an error naming it.
TEST_F(TextFieldTest, FontRegistryResolvesByFamilyAndFallsBack) {
  auto fonts = platform::text::Font::enumerateFonts();
  ASSERT_EQ(fonts.size(), 1u);
  EXPECT_EQ(fonts[0]->get_fontName(), "Vorn Pixel Small");
  EXPECT_EQ(platform::text::Font::resolve("Arial"), platform::text::Font::resolve("Vorn Pixel Small"));
  platform::text::Font::registerFont(kFont);  // again: nothing changes
  EXPECT_EQ(platform::text::Font::enumerateFonts().size(), 1u);

  static const unsigned char junk[] = {1, 2, 3, 4};
  static platform::assets::ResourceEntry bad{"junk_font", junk, sizeof junk};
  platform::assets::EmbeddedResources::addTable({&bad, 1});
  try {
    platform::text::Font::registerFont("junk_font");
    FAIL() << "no error";
  } catch (const platform::PlatformError& e) {
    EXPECT_STREQ(e.what(), "Font: cannot load junk_font");
  }
}

}  // namespace
