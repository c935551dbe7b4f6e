// The XML reader and the AngelCode font description read from it. Every
// glyph a font takes from a description lies inside its image; a loaded
// font lays out and measures its own letters.

#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/utils/XmlDocument.h"
#include "runtime/Error.h"
#include "support/FuzzInput.h"
#include "support/HeadlessEngine.h"
#include "vorn/VxG.h"
#include "vorn/system/frontEnds/BitmapFrontEnd.h"
#include "vorn/system/layer/TileSheetData.h"
#include "vorn/text/pxText/PxBitmapFont.h"
#include "vorn/util/loaders/CachedGraphics.h"

using platform::display::BitmapData;
using platform::utils::XmlDocument;
using runtime::make;
using vorn::text::pxText::PxBitmapFont;

namespace {

// The bitmap and the glyph check in load share these two bounds, so both must keep using the same
// values.
constexpr int32_t kWidth = 16;
constexpr int32_t kHeight = 8;

void load(const runtime::Ref<XmlDocument>& description) {
  auto font = make<PxBitmapFont>();
  try {
    font->loadAngelCode(make<BitmapData>(kWidth, kHeight, true, 0xFFFFFFFFu), description);
  } catch (const runtime::Error&) {
    // A refusal is an accepted outcome, but it needs the same clean-up as success, because the
    // bitmap cache is global and outlives this input.
    font->dispose();
    vorn::VxG::bitmap->clearCache();
    return;
  }
  if (font->_symbols) {
    // Edges may touch: x 10 with width 6 reaches 16 and passes, x 11 reaches 17 and fails. Empty
    // glyphs pass too.
    for (const auto& s : *font->_symbols)
      fuzz::check(s->x >= 0 && s->y >= 0 && s->width >= 0 && s->height >= 0 && s->x + s->width <= kWidth &&
                      s->y + s->height <= kHeight,
                  "a glyph lies inside the image");
  }
  std::vector<double> records;
  font->render(records, font->_glyphString, 0xFFFFFFFFu, 0xFF808080u, 0, 0, 1, 2);
  // The list is flat, six numbers to a letter, so 18 numbers mean three letters; fewer letters
  // than the string holds is allowed.
  const std::size_t shown = records.size() / 6;
  fuzz::check(records.size() % 6 == 0 && shown <= font->_glyphString.size(), "one record a letter shown");
  font->getTextWidth(font->_glyphString, -1, 0.5);
  font->dispose();
  vorn::VxG::bitmap->clearCache();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::startHeadlessEngine();
  runtime::Ref<XmlDocument> description;
  try {
    // The explicit size keeps zero bytes inside the input, which has no terminator of its own.
    description = XmlDocument::parse(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const runtime::Error&) {
    return 0;
  }
  load(description);
  return 0;
}
