/*
 * Describes BitmapFrontEnd to the reflection system, so that its members can be reached by name.
 * The map is exposed through a getter that builds a record, while the methods are bound directly.
 */
#include "vorn/system/frontEnds/BitmapFrontEnd.h"

#include "platform/assets/Assets.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Reflect.h"
#include "vorn/util/loaders/TextureRegion.h"
#include <vector>

namespace vorn::system::frontEnds {

using platform::display::BitmapData;
using runtime::Dynamic;
using runtime::Ref;
using util::loaders::TextureRegion;

const runtime::ClassInfo& BitmapFrontEnd::staticClass() {
  using B = BitmapFrontEnd;
  // A function-local static is initialised once, so each call returns the same ClassInfo.
  static const runtime::ClassInfo info(
      "vorn.system.frontEnds.BitmapFrontEnd", &Object::staticClass(), [](runtime::ClassInfo& c) {
        // The "_cache" record is built anew on each read, so setting a field in it leaves the real
        // map unchanged. "whitePixel" runs the getter and makes the graphic when needed, while
        // "_whitePixel" reads the bare field and is null until that has happened.
        runtime::ClassBuilder<B>(c)
            // By name the map reads as a record of its entries.
            .accessors("_cache",
                       [](B& b) {
                         auto record = runtime::make<runtime::Record>();
                         for (const auto& [key, entry] : b._cache) record->set(key, Dynamic(entry));
                         return record;
                       })
            .accessors("whitePixel", &B::get_whitePixel)
            .var("_whitePixel", &B::_whitePixel)
            .method(VORN_METHOD(B, get_whitePixel))
            .method(VORN_METHOD(B, onContext))
            .method(VORN_METHOD(B, dumpCache))
            .method(VORN_METHOD(B, checkCache))
            .method(VORN_METHOD(B, create))
            .method(VORN_METHOD(B, add))
            .method(VORN_METHOD(B, addWithSpaces))
            .method(VORN_METHOD(B, get))
            .method(VORN_METHOD(B, getCacheKeyFor))
            .method(VORN_METHOD(B, getUniqueKey))
            .method(VORN_METHOD(B, remove))
            .method(VORN_METHOD(B, clearCache))
            .method(VORN_METHOD(B, clearUnused))
            .creatable();
      });
  return info;
}

}  // namespace vorn::system::frontEnds
