/*
 * Opens a font from memory with FreeType, scales its design units to whole pixels and renders its
 * glyphs as one-bit masks. The vertical metrics are read once on opening; line metrics and
 * advances then share one integer rounding, so they do not depend on the pixel size last set on
 * the face. Rendering sets that size itself before each new glyph and keeps the result in the
 * cache.
 */
#include "platform/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>

namespace platform::text {

std::unique_ptr<FontFace> FontFace::open(FT_Library library, const unsigned char* bytes, size_t size) {
  FT_Face face = nullptr;
  if (!library || FT_New_Memory_Face(library, bytes, static_cast<FT_Long>(size), 0, &face) != 0) return nullptr;
  std::unique_ptr<FontFace> f(new FontFace());
  f->face_ = face;
  f->family_ = face->family_name ? face->family_name : "";
  // A face without outlines can report 0 units per EM; 1000 keeps the scaling from dividing by
  // zero.
  f->upem_ = face->units_per_EM > 0 ? face->units_per_EM : 1000;
  if (auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA))) {
    f->ascender_ = hhea->Ascender;
    f->descender_ = hhea->Descender;
    f->lineGap_ = hhea->Line_Gap;
  } else {
    f->ascender_ = face->ascender;
    f->descender_ = face->descender;
    // FreeType's height runs from baseline to baseline and its descender is negative: 1200 with
    // 900 and -200 leaves a gap of 100.
    f->lineGap_ = face->height - face->ascender + face->descender;
  }
  return f;
}

FontFace::~FontFace() {
  if (face_) FT_Done_Face(face_);
}

int32_t FontFace::pixelSize(double size) {
  double r = std::floor(size + 0.5);
  if (!(r >= 1)) return 1;  // also NaN
  return r > 1024 ? 1024 : static_cast<int32_t>(r);
}

// round(units * pixels / upem) with round(v) = floor(v + 0.5), in integers.
int32_t FontFace::scaled(int64_t units, int32_t pixels, int32_t upem) {
  int64_t num = 2 * units * pixels + upem;
  int64_t den = 2 * static_cast<int64_t>(upem);
  int64_t q = num / den;
  // Integer division truncates toward zero, so negative results need one less: -600 units at 10
  // pixels and 2048 per EM give -9952 / 4096, which truncates to -2 but must be -3.
  if ((num % den != 0) && ((num < 0) != (den < 0))) --q;  // floor division
  return static_cast<int32_t>(q);
}

LineMetrics FontFace::metrics(int32_t pixels) const {
  return LineMetrics{scaled(ascender_, pixels, upem_), scaled(-static_cast<int64_t>(descender_), pixels, upem_),
                     scaled(lineGap_, pixels, upem_)};
}

uint32_t FontFace::glyphIndex(uint32_t codepoint) const { return FT_Get_Char_Index(face_, codepoint); }

int32_t FontFace::advance(uint32_t glyph, int32_t pixels) const {
  FT_Fixed units = 0;
  if (FT_Get_Advance(face_, glyph, FT_LOAD_NO_SCALE, &units) != 0) return 0;
  return scaled(units, pixels, upem_);
}

const Glyph& FontFace::glyph(uint32_t index, int32_t pixels) {
  if (const Glyph* g = cache_.find(pixels, index)) return *g;
  Glyph g;
  // When a step fails, the glyph keeps a null bitmap and is cached like that, so it is not tried
  // again at this size.
  if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixels)) == 0 &&
      FT_Load_Glyph(face_, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO) == 0 &&
      FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_MONO) == 0) {
    const FT_Bitmap& bm = face_->glyph->bitmap;
    g.left = face_->glyph->bitmap_left;
    g.top = face_->glyph->bitmap_top;
    int32_t w = static_cast<int32_t>(bm.width), h = static_cast<int32_t>(bm.rows);
    if (w > 0 && h > 0 && bm.pixel_mode == FT_PIXEL_MODE_MONO) {
      g.bitmap = make<display::BitmapData>(w, h, true, 0x00000000);
      uint32_t* px = g.bitmap->data();
      for (int32_t y = 0; y < h; ++y) {
        // Rows may be padded, so they are stepped by pitch, not by width. Bits run from the
        // highest down: pixel 10 is bit 0x20 of byte 1.
        const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        for (int32_t x = 0; x < w; ++x)
          if (row[x >> 3] & (0x80 >> (x & 7))) px[y * w + x] = 0xFFFFFFFF;
      }
      g.bitmap->touch();
    }
  }
  // Map entries do not move, so the returned reference stays valid while other glyphs are added.
  return cache_.put(pixels, index, std::move(g));
}

}  // namespace platform::text
