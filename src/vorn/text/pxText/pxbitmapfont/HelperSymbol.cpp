#include "vorn/text/pxText/pxbitmapfont/HelperSymbol.h"

#include "runtime/Reflect.h"

namespace vorn::text::pxText::pxbitmapfont {

}  // namespace vorn::text::pxText::pxbitmapfont
