/*
 * Turns an image of glyphs into a font: a map from character code to a tile with its offsets and
 * advance. Both loaders first reset the font, then collect glyph areas, either by scanning the
 * image or from an XML description, and hand the image to the bitmap cache. Only then are the
 * areas registered as tiles, because they belong to the cached graphics' sheet. Drawing and
 * measuring look up each byte of a text in the finished map. The font holds one use of its cached
 * graphics until it is reset, disposed or given others.
 */
#include "vorn/text/pxText/PxBitmapFont.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/Error.h"
#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/system/frontEnds/BitmapFrontEnd.h"
#include "vorn/system/layer/TileSheetData.h"
#include "vorn/util/GeomRecord.h"
#include "vorn/util/loaders/CachedGraphics.h"

namespace vorn::text::pxText {

using platform::display::BitmapData;
using platform::geom::Rectangle;
using runtime::Dynamic;
using runtime::Ref;
using util::loaders::CachedGraphics;

namespace {

// Ints wrap to 32 bits, as the engine's do.
int32_t wrap32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

// "0x" or "0X" then hexadecimal digits, else an optionally signed decimal
// number; a text that does not begin with a number is 0. Past the 32-bit
// range the value stays at its bound.
int32_t parseAttribute(const char* text) {
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
  int64_t value = 0;
  // The prefix is recognised only at the very start, so "-0x10" goes to the decimal branch and
  // gives 0.
  if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    for (const char* p = text + 2; *p; ++p) {
      int digit = -1;
      if (*p >= '0' && *p <= '9') digit = *p - '0';
      else if (*p >= 'a' && *p <= 'f') digit = *p - 'a' + 10;
      else if (*p >= 'A' && *p <= 'F') digit = *p - 'A' + 10;
      if (digit < 0) break;
      // Clamped at each step, so the 64-bit value cannot overflow however long the text is;
      // "0xFFFFFFFF" gives 2147483647, not -1.
      value = std::min(value * 16 + digit, kMax);
    }
    return static_cast<int32_t>(value);
  }
  const char* p = text;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  // The bound is one past the largest int so that "-2147483648" can be reached; the final clamp
  // brings a positive 2147483648 back to 2147483647.
  for (; *p >= '0' && *p <= '9'; ++p) value = std::min(value * 10 + (*p - '0'), kMax + 1);
  value = negative ? -value : value;
  return static_cast<int32_t>(std::clamp(value, kMin, kMax));
}

// Red, green or blue of a 0xRRGGBB colour.
uint32_t channel(uint32_t rgb, int shift) { return rgb >> shift & 0xFF; }

}  // namespace

void PxBitmapFont::init() {
  _glyphs = std::make_shared<GlyphMap>();
  _num_letters = 0;
  _maxHeight = 0;
  _point = {};
}

void PxBitmapFont::staticInit() {
  staticClass();
  PxFontSymbol::staticClass();
  HelperSymbol::staticClass();
  ZERO_POINT = {};
  _storedFonts.clear();
}

Ref<PxBitmapFont> PxBitmapFont::loadPixelizer(const BitmapRef& image, const std::string& letters) {
  // Drops the earlier glyphs and graphics first, so a call without an image leaves an empty font
  // that draws nothing.
  reset();
  _glyphString = letters;
  if (!image) return self<PxBitmapFont>();
  _tileRects = std::make_shared<Rects>();
  // Runs before caching because it also clears the image's background.
  preparePixelizerBitmapData(image, *_tileRects);
  cacheImage(image);
  return self<PxBitmapFont>();
}

Ref<PxBitmapFont> PxBitmapFont::loadAngelCode(const BitmapRef& image,
                                             const Ref<platform::utils::XmlDocument>& description) {
  reset();
  if (!image || !description) return self<PxBitmapFont>();
  auto symbols = std::make_shared<Symbols>();
  prepareAngelCodeBitmapData(image, description, *symbols);
  // Assigned only after parsing succeeds: if a char is rejected by an exception, the font stays
  // empty as reset left it.
  _symbols = symbols;
  cacheImage(image);
  return self<PxBitmapFont>();
}

void PxBitmapFont::cacheImage(const BitmapRef& image) {
  const std::string key = VxG::bitmap->getUniqueKey(std::string("font"));
  // Takes the use of the graphics before tiles are added to their sheet. The key is unique, so
  // this font's image gets an entry of its own.
  setCachedGraphics(VxG::bitmap->addWithSpaces(Dynamic(image), 0, 0, 1, 1, false, key));
  updateGlyphData(cachedGraphics->get_tilesheet());
}

PxBitmapFont::BitmapRef PxBitmapFont::preparePixelizerBitmapData(const BitmapRef& image, Rects& rects) {
  const int32_t width = image->get_width();
  const int32_t height = image->get_height();
  // The top-left pixel defines the background colour, so that corner can never belong to a glyph.
  const uint32_t background = image->getPixel(0, 0);
  const auto glyphAt = [&](int32_t x, int32_t y) { return image->getPixel(x, y) != background; };

  // Each glyph is measured along its top line and its left column; runs stop at the image's edges.
  int32_t y = 0;
  // Finds glyphs row by row. A glyph's top line and left column must be free of background pixels:
  // a top line of 3 glyph pixels, 1 background pixel and 2 glyph pixels yields two areas, 3 and 2
  // wide.
  while (y < height) {
    int32_t rowHeight = 0;
    int32_t x = 0;
    while (x < width) {
      if (!glyphAt(x, y)) {
        ++x;
        continue;
      }
      int32_t w = 0;
      while (x + w < width && glyphAt(x + w, y)) ++w;
      int32_t h = 0;
      while (y + h < height && glyphAt(x, y + h)) ++h;
      rects.push_back(Rectangle{static_cast<double>(x), static_cast<double>(y), static_cast<double>(w),
                                static_cast<double>(h)});
      rowHeight = std::max(rowHeight, h);
      _maxHeight = std::max(_maxHeight, h);
      // The pixel after the run is background or past the edge, so it is skipped too.
      x += w + 1;
    }
    // Jumps below the tallest glyph: a row at y = 1 with heights 5 and 7 continues at 9. Glyphs of
    // one row must therefore start on the same line. An empty line advances by 1.
    y += rowHeight + 1;
  }
  // Done last, since the scan compares against the original background. It changes the given image
  // and clears only the area connected to the corner; background enclosed by a glyph keeps its
  // colour.
  image->floodFill(0, 0, 0x00000000u);
  return image;
}

PxBitmapFont::BitmapRef PxBitmapFont::prepareAngelCodeBitmapData(
    const BitmapRef& image, const Ref<platform::utils::XmlDocument>& description, Symbols& symbols) {
  if (!description) return image;
  pugi::xml_node chars;
  // If several font elements have a chars list, the last one is used.
  for (pugi::xml_node font = description->root().child("font"); font; font = font.next_sibling("font"))
    if (pugi::xml_node found = font.child("chars")) chars = found;
  if (!chars) return image;

  const int32_t imageWidth = image ? image->get_width() : 0;
  const int32_t imageHeight = image ? image->get_height() : 0;
  // Areas are checked against the image as they are read: x = 120 with width 10 reaches 130 and is
  // rejected in an image 128 wide.
  for (pugi::xml_node c = chars.child("char"); c; c = c.next_sibling("char")) {
    auto s = runtime::make<HelperSymbol>();
    // A missing attribute reads as an empty text and so becomes 0.
    s->x = parseAttribute(c.attribute("x").value());
    s->y = parseAttribute(c.attribute("y").value());
    s->width = parseAttribute(c.attribute("width").value());
    s->height = parseAttribute(c.attribute("height").value());
    s->xoffset = parseAttribute(c.attribute("xoffset").value());
    s->yoffset = parseAttribute(c.attribute("yoffset").value());
    s->xadvance = parseAttribute(c.attribute("xadvance").value());
    s->charCode = parseAttribute(c.attribute("id").value());
    // A glyph must be a part of the image: its tile is read from there.
    if (s->x < 0 || s->y < 0 || s->width < 0 || s->height < 0 || int64_t{s->x} + s->width > imageWidth ||
        int64_t{s->y} + s->height > imageHeight)
      throw runtime::Error("PxBitmapFont: char " + std::to_string(s->charCode) + " lies outside the " +
                           std::to_string(imageWidth) + "x" + std::to_string(imageHeight) + " image");
    symbols.push_back(s);
  }
  return image;
}

// Fills the map from whichever source the loader left: described symbols take precedence over
// scanned areas, and with neither the map stays empty.
void PxBitmapFont::updateGlyphData(const SheetRef& sheet) {
  _glyphs = std::make_shared<GlyphMap>();
  if (_symbols) {
    _glyphString.clear();
    for (std::size_t i = 0; i < _symbols->size(); ++i) {
      const HelperSymbol& s = *(*_symbols)[i];
      const Rectangle rect{static_cast<double>(s.x), static_cast<double>(s.y), static_cast<double>(s.width),
                           static_cast<double>(s.height)};
      int32_t xoffset = s.xoffset;
      int32_t yoffset = s.yoffset;
      int32_t xadvance = s.xadvance;
      // Only the low byte goes into the letter list, while the map key below is the full code.
      // Texts are looked up byte by byte, so only codes 0 to 255 can be matched.
      const char letter = static_cast<char>(s.charCode & 0xFF);
      _glyphString += letter;
      // A glyph wider than its advance is set flush and advances by its width.
      if (rect.width > xadvance) {
        // For example, width 9 with advance 7 and offset -1 becomes advance 9 and offset 0.
        xadvance = s.width;
        xoffset = 0;
      }
      // Replaces the described offset, which therefore does not count towards the font height.
      if (letter == ' ') yoffset = 1;
      setGlyph(sheet, s.charCode, rect, xoffset, yoffset, xadvance);
    }
  } else if (_tileRects) {
    for (std::size_t i = 0; i < _tileRects->size(); ++i) {
      const Rectangle& rect = (*_tileRects)[i];
      // Areas pair with letters in scan order; areas beyond the last letter share code 0, where
      // the last one stays. The unsigned cast keeps bytes above 127 positive, matching the
      // lookups.
      const int32_t code = i < _glyphString.size() ? static_cast<unsigned char>(_glyphString[i]) : 0;
      setGlyph(sheet, code, rect, 0, 0, runtime::toInt(rect.width));
    }
  }
}

void PxBitmapFont::setGlyph(const SheetRef& sheet, int32_t charCode, const Rectangle& rect, int32_t xoffset,
                            int32_t yoffset, int32_t xadvance) {
  auto symbol = runtime::make<PxFontSymbol>();
  symbol->tileID = sheet->tileSheet->addTileRectID(rect, ZERO_POINT);
  symbol->xoffset = xoffset;
  symbol->yoffset = yoffset;
  symbol->xadvance = xadvance;
  if (!_glyphs) _glyphs = std::make_shared<GlyphMap>();
  (*_glyphs)[charCode] = symbol;
  // Counts calls, so a repeated code counts again although the map keeps only its latest glyph.
  _num_letters = wrap32(int64_t{_num_letters} + 1);
  // The font height is the lowest glyph bottom: offset 3 with height 12 needs 15.
  const int64_t bottom = int64_t{yoffset} + static_cast<int64_t>(std::floor(rect.height));
  _maxHeight = std::max(_maxHeight, wrap32(bottom));
}

void PxBitmapFont::reset() {
  dispose();
  _maxHeight = 0;
  _num_letters = 0;
  // dispose leaves no map at all; an empty one makes the font ready for loading.
  _glyphs = std::make_shared<GlyphMap>();
  _symbols = nullptr;
  _tileRects = nullptr;
  _glyphString.clear();
}

// Gives up the graphics and the map but keeps the height and letter count. Drawing and measuring
// check for the missing map.
void PxBitmapFont::dispose() {
  _symbols = nullptr;
  _tileRects = nullptr;
  setCachedGraphics(nullptr);
  _glyphs = nullptr;
}

// Appends six numbers per glyph to drawData: tile id, x, y, then red, green and blue from 0 to 1.
// Existing contents are kept.
void PxBitmapFont::render(std::vector<double>& drawData, const std::string& text, uint32_t color,
                          uint32_t secondColor, double xOffset, double yOffset, int32_t letterSpacing, double scale,
                          bool useColor) {
  _point.setTo(xOffset, yOffset);
  double tint[3];
  for (int i = 0; i < 3; ++i) {
    const int shift = 16 - 8 * i;
    uint32_t v = channel(secondColor, shift);
    if (useColor) {
      // Multiplies the two colours per channel and rounds to a whole step: 128 with 128 gives
      // 64.25, so 64, and a tint of 64/255. Without useColor, secondColor is used alone.
      const double product = 255 * (channel(color, shift) / 255.0) * (channel(secondColor, shift) / 255.0);
      v = static_cast<uint32_t>(std::clamp(runtime::toInt(std::floor(product + 0.5)), 0, 255));
    }
    tint[i] = v / 255.0;
  }
  if (!_glyphs) return;
  for (const char ch : text) {
    const auto found = _glyphs->find(static_cast<unsigned char>(ch));
    // A character without a glyph draws nothing and does not move the pen.
    if (found == _glyphs->end()) continue;
    const PxFontSymbol& glyph = *found->second;
    drawData.insert(drawData.end(), {static_cast<double>(glyph.tileID), _point.x + glyph.xoffset * scale,
                                     _point.y + glyph.yoffset * scale, tint[0], tint[1], tint[2]});
    // Spacing is not scaled: advance 8 at scale 2 with spacing 1 moves the pen by 17.
    _point.x += glyph.xadvance * scale + letterSpacing;
  }
}

int32_t PxBitmapFont::getTextWidth(const std::string& text, int32_t letterSpacing, double fontScale) {
  int64_t advances = 0;
  if (_glyphs) {
    for (const char ch : text) {
      const auto found = _glyphs->find(static_cast<unsigned char>(ch));
      if (found != _glyphs->end()) advances = wrap32(advances + found->second->xadvance);
    }
  }
  // Rounded once, after summing: advances 5 and 6 at scale 1.5 give 16.5, so 17, and a spacing of
  // 2 makes 19.
  int32_t width = runtime::toInt(std::floor(static_cast<double>(advances) * fontScale + 0.5));
  // The guard also keeps size() - 1 from wrapping around for an empty text.
  if (text.size() > 1)
    width = wrap32(int64_t{width} + static_cast<int64_t>(text.size() - 1) * letterSpacing);
  return width;
}

int32_t PxBitmapFont::getFontHeight() { return _maxHeight; }

PxBitmapFont::BitmapRef PxBitmapFont::get_pixels() {
  // Dumped graphics count as having no pixels.
  if (!cachedGraphics || cachedGraphics->isDumped) return nullptr;
  return cachedGraphics->bitmap;
}

int32_t PxBitmapFont::get_numLetters() { return _num_letters; }

void PxBitmapFont::setCachedGraphics(const Ref<CachedGraphics>& value) {
  // Moves this font's one use from the old graphics to the new; setting the same graphics again
  // leaves the count alone.
  if (cachedGraphics && cachedGraphics != value) cachedGraphics->set_useCount(cachedGraphics->get_useCount() - 1);
  if (value && value != cachedGraphics) value->set_useCount(value->get_useCount() + 1);
  cachedGraphics = value;
}

// A key already in use is given the new font; the earlier one stays usable by whoever still holds
// it.
void PxBitmapFont::store(const std::string& key, const Ref<PxBitmapFont>& font) { _storedFonts[key] = font; }

Ref<PxBitmapFont> PxBitmapFont::fetch(const std::string& key) {
  // Uses find because operator[] would add an empty entry for an unknown key.
  const auto found = _storedFonts.find(key);
  return found == _storedFonts.end() ? nullptr : found->second;
}

void PxBitmapFont::clearStorage() {
  // Fonts still held elsewhere are disposed too and draw nothing until loaded again.
  for (auto& entry : _storedFonts)
    if (entry.second) entry.second->dispose();
  _storedFonts.clear();
}

}  // namespace vorn::text::pxText
