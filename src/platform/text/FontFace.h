#pragma once
// One TrueType face opened from embedded bytes (internal).
//
// Metrics come from the font's own tables by integer arithmetic, not from the
// rasteriser's hinted values, so they never depend on its version. Glyphs are
// rendered monochrome without hinting, crisp on the font's pixel grid.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/text/GlyphCache.h"

typedef struct FT_FaceRec_* FT_Face;
typedef struct FT_LibraryRec_* FT_Library;

namespace platform::text {

struct LineMetrics {
  int32_t ascent = 0;
  int32_t descent = 0;
  int32_t gap = 0;
};

class FontFace {
 public:
  // Opens the bytes (which must outlive the face); null when they are not a font.
  static std::unique_ptr<FontFace> open(FT_Library library, const unsigned char* bytes, size_t size);
  ~FontFace();

  const std::string& family() const { return family_; }
  // round(size), between 1 and 1024.
  static int32_t pixelSize(double size);

  LineMetrics metrics(int32_t pixels) const;
  uint32_t glyphIndex(uint32_t codepoint) const;  // 0 when missing
  int32_t advance(uint32_t glyph, int32_t pixels) const;
  // The cached monochrome glyph.
  const Glyph& glyph(uint32_t glyph, int32_t pixels);

 private:
  FontFace() = default;
  static int32_t scaled(int64_t units, int32_t pixels, int32_t upem);

  FT_Face face_ = nullptr;
  std::string family_;
  int32_t upem_ = 1000;
  int32_t ascender_ = 0, descender_ = 0, lineGap_ = 0;
  GlyphCache cache_;
};

}  // namespace platform::text
