/*
 * Makes a glyph's offsets, advance and tile id reachable by name at run time. The description is a
 * function-local static, so it is constructed once and then shared.
 */
#include "vorn/text/pxText/PxFontSymbol.h"

#include "runtime/Reflect.h"

namespace vorn::text::pxText {

const runtime::ClassInfo& PxFontSymbol::staticClass() {
  static const runtime::ClassInfo info("vorn.text.pxText.PxFontSymbol", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<PxFontSymbol>(c)
        .var("xoffset", &PxFontSymbol::xoffset)
        .var("yoffset", &PxFontSymbol::yoffset)
        .var("xadvance", &PxFontSymbol::xadvance)
        .var("tileID", &PxFontSymbol::tileID)
        .creatable();
  });
  return info;
}

}  // namespace vorn::text::pxText
