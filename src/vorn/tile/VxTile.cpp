#include "vorn/tile/VxTile.h"

#include "runtime/Dynamic.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "vorn/tile/VxBaseTilemap.h"

namespace vorn::tile {

void VxTile::init(const runtime::Ref<VxBaseTilemap>& map, int32_t typeIndex, double w, double h, bool isVisible,
                  int32_t collisions) {
  VxObject::init(0, 0, w, h);
  immovable = true;
  moves = false;
  callbackFunction = nullptr;
  filter = nullptr;
  mapIndex = 0;
  tilemap = map;
  index = typeIndex;
  set_visible(isVisible);
  allowCollisions = collisions;
}

void VxTile::destroy() {
  callbackFunction = nullptr;
  tilemap.reset();
  VxObject::destroy();
}

namespace {

using runtime::Dynamic;

// By name the callback is a function value called with the tile and the object.
Dynamic callbackToDynamic(const VxTile::TileCallback& callback) {
  if (!callback) return Dynamic();
  return Dynamic(runtime::make<runtime::Function>(
      runtime::Callback<Dynamic(const runtime::DynArray&)>([callback](const runtime::DynArray& args) {
        callback(args.size() > 0 ? args[0].as<VxObject>() : nullptr, args.size() > 1 ? args[1].as<VxObject>() : nullptr);
        return Dynamic();
      })));
}

// Null clears the callback; anything but a function is refused.
VxTile::TileCallback callbackFromDynamic(const Dynamic& value) {
  if (value.isNull()) return nullptr;
  runtime::Ref<runtime::Function> function = value.asFunction();
  if (!function) throw runtime::Error("Invalid Cast");
  return [function](runtime::Ref<VxObject> tile, runtime::Ref<VxObject> object) {
    function->call({Dynamic(tile), Dynamic(object)});
  };
}

}  // namespace

const runtime::ClassInfo& VxTile::staticClass() {
  static const runtime::ClassInfo info("vorn.tile.VxTile", &VxObject::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxTile>(c)
        .accessors(
            "filter", [](VxTile& t) { return Dynamic(t.filter); },
            [](VxTile& t, Dynamic v) { t.filter = v.asClass(); })
        .accessors(
            "callbackFunction", [](VxTile& t) { return callbackToDynamic(t.callbackFunction); },
            [](VxTile& t, Dynamic v) { t.callbackFunction = callbackFromDynamic(v); })
        .accessors(
            "tilemap", [](VxTile& t) { return Dynamic(t.tilemap.lock()); },
            [](VxTile& t, const Dynamic& v) { t.tilemap = runtime::castDynamic<runtime::Ref<VxBaseTilemap>>(v); })
        .var("index", &VxTile::index)
        .var("mapIndex", &VxTile::mapIndex)
        .creatable(6, [](const runtime::CallArgs& a) {
          return runtime::make<VxTile>(a.obj<VxBaseTilemap>(0), a.integer(1), a.num(2), a.num(3), a.boolean(4, true),
                                       a.integer(5, ANY));
        });
  });
  return info;
}

}  // namespace vorn::tile
