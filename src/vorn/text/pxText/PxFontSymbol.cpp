#include "vorn/text/pxText/PxFontSymbol.h"

#include "runtime/Reflect.h"

namespace vorn::text::pxText {

}  // namespace vorn::text::pxText
