#pragma once
// A font drawn from an image: each glyph is a rectangle of the image
// registered as a tile, with offsets and an advance. It is loaded from a row
// image of glyphs plus its letters, or from an image plus an AngelCode
// description. The font draws nothing itself: render appends the records of
// one line of text to the caller's list. A static store keeps fonts by key
// until clearStorage disposes them (every state switch and game reset).
//
// The font image belongs to the bitmap cache; the font holds one use of its
// entry. Loading again replaces the glyphs and moves that use to the new entry.

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/utils/XmlDocument.h"
#include "runtime/Object.h"
#include "runtime/Ref.h"
#include "vorn/text/pxText/PxFontSymbol.h"
#include "vorn/text/pxText/pxbitmapfont/HelperSymbol.h"

namespace vorn::system::layer {
class TileSheetData;
}
namespace vorn::util::loaders {
class CachedGraphics;
}

namespace vorn::text::pxText {

class PxBitmapFont : public runtime::Object {
  VORN_CLASS()
 public:
  using HelperSymbol = pxbitmapfont::HelperSymbol;
  using GlyphMap = std::unordered_map<int32_t, runtime::Ref<PxFontSymbol>>;
  using Rects = std::vector<platform::geom::Rectangle>;
  using Symbols = std::vector<runtime::Ref<HelperSymbol>>;
  using BitmapRef = runtime::Ref<platform::display::BitmapData>;
  using SheetRef = runtime::Ref<system::layer::TileSheetData>;

  runtime::Ref<GlyphMap> _glyphs;  // by character code; null once disposed
  std::string _glyphString;        // the letters in glyph order
  int32_t _maxHeight = 0;          // the largest glyph bottom
  platform::geom::Point _point;    // the pen after the last render
  runtime::Ref<Rects> _tileRects;  // of a glyph-row image, reading order; else null
  runtime::Ref<Symbols> _symbols;  // of an AngelCode description, document order; else null

  static inline platform::geom::Point ZERO_POINT;
  static inline std::map<std::string, runtime::Ref<PxBitmapFont>> _storedFonts;

  void init();

  // The i-th glyph rectangle of the image becomes the i-th letter.
  virtual runtime::Ref<PxBitmapFont> loadPixelizer(const BitmapRef& image, const std::string& letters);
  // A char whose rectangle leaves the image raises an error.
  virtual runtime::Ref<PxBitmapFont> loadAngelCode(const BitmapRef& image,
                                                   const runtime::Ref<platform::utils::XmlDocument>& description);
  virtual void updateGlyphData(const SheetRef& sheet);
  virtual void reset();
  // Appends the glyph rectangles found in the image and clears its
  // background (connected to pixel 0, 0) to transparent, in place.
  virtual BitmapRef preparePixelizerBitmapData(const BitmapRef& image, Rects& rects);
  virtual BitmapRef prepareAngelCodeBitmapData(const BitmapRef& image,
                                               const runtime::Ref<platform::utils::XmlDocument>& description,
                                               Symbols& symbols);
  // Gives up the image and the glyphs; only reset makes the font usable again.
  virtual void dispose();
  virtual void setGlyph(const SheetRef& sheet, int32_t charCode, const platform::geom::Rectangle& rect,
                        int32_t xoffset = 0, int32_t yoffset = 0, int32_t xadvance = 0);
  // Six numbers per glyph shown: tile id, x, y, red, green, blue.
  virtual void render(std::vector<double>& drawData, const std::string& text, uint32_t color, uint32_t secondColor,
                      double xOffset, double yOffset, int32_t letterSpacing, double scale, bool useColor = true);
  virtual int32_t getTextWidth(const std::string& text, int32_t letterSpacing = 0, double fontScale = 1.0);
  virtual int32_t getFontHeight();
  virtual BitmapRef get_pixels();
  virtual int32_t get_numLetters();
  virtual void setCachedGraphics(const runtime::Ref<util::loaders::CachedGraphics>& value);

  const runtime::Ref<util::loaders::CachedGraphics>& get_cachedGraphics() const { return cachedGraphics; }

  // Replaces, without disposing, a font stored under the key.
  static void store(const std::string& key, const runtime::Ref<PxBitmapFont>& font);
  static runtime::Ref<PxBitmapFont> fetch(const std::string& key);
  // Disposes every stored font and empties the store.
  static void clearStorage();

  static void staticInit();

 protected:
  int32_t _num_letters = 0;  // registrations since the last reset
  runtime::Ref<util::loaders::CachedGraphics> cachedGraphics;  // written through setCachedGraphics

 private:
  // Caches the image under a fresh "font" key and registers the glyphs.
  void cacheImage(const BitmapRef& image);
};

}  // namespace vorn::text::pxText
