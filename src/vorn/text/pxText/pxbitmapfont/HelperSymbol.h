#pragma once
// One "char" element of an AngelCode description, as read: the glyph's
// rectangle in the image, its offsets and advance, and its character code.

#include <cstdint>

#include "runtime/Object.h"

namespace vorn::text::pxText::pxbitmapfont {

class HelperSymbol : public runtime::Object {
  VORN_CLASS()
 public:
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t xoffset = 0;
  int32_t yoffset = 0;
  int32_t xadvance = 0;
  int32_t charCode = 0;

  void init() {}
};

}  // namespace vorn::text::pxText::pxbitmapfont
