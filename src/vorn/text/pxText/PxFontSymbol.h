#pragma once
// One glyph of a bitmap font: where it sits against the pen, how far the pen
// moves after it, and its tile in the font image's tile sheet.

#include <cstdint>

#include "runtime/Object.h"

namespace vorn::text::pxText {

class PxFontSymbol : public runtime::Object {
  VORN_CLASS()
 public:
  int32_t xoffset = 0;
  int32_t yoffset = 0;
  int32_t xadvance = 0;
  int32_t tileID = 0;

  void init() {}
};

}  // namespace vorn::text::pxText
