#pragma once
// Rendered glyphs by (pixel size, glyph index) for one face (internal).

#include <cstdint>
#include <map>
#include <utility>

#include "platform/Ref.h"
#include "platform/display/BitmapData.h"

namespace platform::text {

struct Glyph {
  int32_t left = 0;  // from the pen to the bitmap's left edge
  int32_t top = 0;   // from the baseline up to the bitmap's top edge
  // White where the glyph covers, transparent elsewhere; null for an empty glyph.
  Ref<display::BitmapData> bitmap;
};

class GlyphCache {
 public:
  const Glyph* find(int32_t pixels, uint32_t glyph) const {
    auto it = glyphs_.find({pixels, glyph});
    return it == glyphs_.end() ? nullptr : &it->second;
  }
  const Glyph& put(int32_t pixels, uint32_t glyph, Glyph g) { return glyphs_[{pixels, glyph}] = std::move(g); }

 private:
  std::map<std::pair<int32_t, uint32_t>, Glyph> glyphs_;
};

}  // namespace platform::text
