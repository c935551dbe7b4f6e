/*
 * Describes the registration record to the reflection runtime.
 */
#include "vorn/system/layer/tilesheetext/RectPointTileID.h"

#include "runtime/Reflect.h"
#include "vorn/util/GeomRecord.h"

namespace vorn::system::layer::tilesheetext {

using runtime::Dynamic;

const runtime::ClassInfo& RectPointTileID::staticClass() {
  // The registered name has "_TileSheetExt" where the C++ namespace has "tilesheetext"; lookups by
  // name depend on this exact string, so it must not be aligned with the namespace.
  static const runtime::ClassInfo info(
      "vorn.system.layer._TileSheetExt.RectPointTileID", &Object::staticClass(), [](runtime::ClassInfo& c) {
        runtime::ClassBuilder<RectPointTileID>(c)
            .accessors("rect", &RectPointTileID::rect)
            .accessors("point", &RectPointTileID::point)
            .var("id", &RectPointTileID::id)
            .method(VORN_METHOD(RectPointTileID, destroy));
      });
  return info;
}

}  // namespace vorn::system::layer::tilesheetext
