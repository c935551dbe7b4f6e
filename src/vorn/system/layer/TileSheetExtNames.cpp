/*
 * Publishes the tile sheet to the reflection system: its tile count, its records, its registration
 * order and its calls. The records and the order are converted at each read and have no setter, so
 * they can be inspected but not replaced by name. The draw call counter is shared by all sheets
 * and therefore bound as a static, under a name with a leading underscore.
 */
#include "vorn/system/layer/TileSheetExt.h"

#include "runtime/Reflect.h"
#include "vorn/util/GeomRecord.h"

namespace vorn::system::layer {

using runtime::Dynamic;
using runtime::Ref;

const runtime::ClassInfo& TileSheetExt::staticClass() {
  using runtime::required;
  static const runtime::ClassInfo info(
      "vorn.system.layer.TileSheetExt", &Object::staticClass(), [](runtime::ClassInfo& c) {
        runtime::ClassBuilder<TileSheetExt>(c)
            .var("numTiles", &TileSheetExt::numTiles)
            .accessors("tileIDs",
                       [](TileSheetExt& s) {
                         if (!s.tileIDs) return Dynamic();
                         // In id order, so the record reads the same on every run.
                         auto record = runtime::make<runtime::Record>();
                         // The order list is tested in the loop condition, so a missing one gives
                         // an empty record instead of a null dereference.
                         for (size_t i = 0; s.tileOrder && i < s.tileOrder->size(); ++i) {
                           auto found = s.tileIDs->find((*s.tileOrder)[i]);
                           if (found != s.tileIDs->end()) record->set(found->first, Dynamic(found->second));
                         }
                         return Dynamic(record);
                       })
            .accessors("tileOrder",
                       [](TileSheetExt& s) {
                         if (!s.tileOrder) return Dynamic();
                         auto array = runtime::newArray();
                         // The array index is the tile id: entry 2 is the key registered third.
                         for (size_t i = 0; i < s.tileOrder->size(); ++i) array->push_back(Dynamic((*s.tileOrder)[i]));
                         return Dynamic(array);
                       })
            .staticVar("_DRAWCALLS", &TileSheetExt::DRAWCALLS)
            .method(VORN_METHOD(TileSheetExt, rebuildFromOld), required(0))
            .method(VORN_METHOD(TileSheetExt, getKey))
            .method(VORN_METHOD(TileSheetExt, addTileRectID))
            .method(VORN_METHOD(TileSheetExt, destroy));
      });
  return info;
}

}  // namespace vorn::system::layer
