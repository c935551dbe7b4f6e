/*
 * Makes the fields of a parsed glyph description reachable by name at run time, through one class
 * description constructed on first use.
 */
#include "vorn/text/pxText/pxbitmapfont/HelperSymbol.h"

#include "runtime/Reflect.h"

namespace vorn::text::pxText::pxbitmapfont {

const runtime::ClassInfo& HelperSymbol::staticClass() {
  // The registered name is not the C++ namespace path, so a lookup by name has to use this exact
  // spelling.
  static const runtime::ClassInfo info(
      "vorn.text.pxText._PxBitmapFont.HelperSymbol", &Object::staticClass(), [](runtime::ClassInfo& c) {
        runtime::ClassBuilder<HelperSymbol>(c)
            .var("x", &HelperSymbol::x)
            .var("y", &HelperSymbol::y)
            .var("width", &HelperSymbol::width)
            .var("height", &HelperSymbol::height)
            .var("xoffset", &HelperSymbol::xoffset)
            .var("yoffset", &HelperSymbol::yoffset)
            .var("xadvance", &HelperSymbol::xadvance)
            .var("charCode", &HelperSymbol::charCode)
            .creatable();
      });
  return info;
}

}  // namespace vorn::text::pxText::pxbitmapfont
