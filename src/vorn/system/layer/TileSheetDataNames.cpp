/*
 * Publishes the frame registry to the reflection system. The sheet and the bitmap are bound as
 * plain fields, while the name list, the frame list and the two maps go through getters that
 * convert the C++ containers into dynamic values at each read. The class is not marked as
 * creatable here, unlike the simpler classes of this namespace.
 */
#include "vorn/system/layer/TileSheetData.h"

#include "runtime/Reflect.h"
#include "vorn/util/GeomRecord.h"
#include "vorn/system/layer/frames/VxRotatedFrame.h"
#include "vorn/util/loaders/TextureAtlasFrame.h"
#include "vorn/util/loaders/TexturePackerData.h"
#include <algorithm>

namespace vorn::system::layer {

using frames::VxFrame;
using frames::VxSpriteFrames;
using platform::geom::Point;
using platform::geom::Rectangle;
using runtime::Ref;

namespace {

// A map by name as a record, by key so that it reads the same on every run.
template <class Map>
runtime::Dynamic recordOf(const Ref<Map>& map) {
  // A registry that has been destroyed thus reads differently from one that merely holds no
  // frames, which gives an empty record.
  if (!map) return runtime::Dynamic();
  // An unordered_map has no stable order and cannot be sorted in place, so its keys are copied out
  // and sorted: "b", "a", "c" are set as "a", "b", "c".
  std::vector<std::string> keys;
  for (const auto& entry : *map) keys.push_back(entry.first);
  std::sort(keys.begin(), keys.end());
  auto record = runtime::make<runtime::Record>();
  // Every key was just taken from this map, so at() finds it and cannot throw.
  for (const std::string& key : keys) record->set(key, runtime::Dynamic(map->at(key)));
  return runtime::Dynamic(record);
}

}  // namespace

const runtime::ClassInfo& TileSheetData::staticClass() {
  static const runtime::ClassInfo info(
      "vorn.system.layer.TileSheetData", &Object::staticClass(), [](runtime::ClassInfo& c) {
        using runtime::Dynamic;
        using runtime::required;
        // The container properties have no setter. The names and both maps are built anew at each
        // read, so adding to a returned record or array does not change the registry, and reading
        // one in a loop repeats the whole conversion.
        runtime::ClassBuilder<TileSheetData>(c)
            .var("tileSheet", &TileSheetData::tileSheet)
            .accessors("frameNames",
                       [](TileSheetData& t) {
                         // The list is null after destroy, so it must be tested before the loop
                         // dereferences it.
                         if (!t.frameNames) return Dynamic();
                         auto names = runtime::newArray();
                         for (const std::string& n : *t.frameNames) names->push_back(Dynamic(n));
                         return Dynamic(names);
                       })
            .accessors("framesArr",
                       [](TileSheetData& t) { return t.framesArr ? runtime::toDynamic(*t.framesArr) : Dynamic(); })
            .var("bitmap", &TileSheetData::bitmap)
            .accessors("vxSpriteFrames", [](TileSheetData& t) { return recordOf(t.vxSpriteFrames); })
            .accessors("vxFrames", [](TileSheetData& t) { return recordOf(t.vxFrames); })
            .method(VORN_METHOD(TileSheetData, getFrame))
            .method(VORN_METHOD(TileSheetData, getSpriteSheetFrames), required(0))
            .method(VORN_METHOD(TileSheetData, getSpriteSheetFrameKey))
            .method(VORN_METHOD(TileSheetData, getKeyForSpriteSheetFrames))
            .method(VORN_METHOD(TileSheetData, containsSpriteSheetFrames))
            .method(VORN_METHOD(TileSheetData, addSpriteSheetFrame))
            .method(VORN_METHOD(TileSheetData, containsFrame))
            .method(VORN_METHOD(TileSheetData, addTileRect))
            .method(VORN_METHOD(TileSheetData, destroy))
            .method(VORN_METHOD(TileSheetData, onContext))
            .method(VORN_METHOD(TileSheetData, getTexturePackerFrames), required(0))
            .method(VORN_METHOD(TileSheetData, addTexturePackerFrame), required(0))
            .method(VORN_METHOD(TileSheetData, destroyFrameBitmapDatas));
      });
  return info;
}

}  // namespace vorn::system::layer
