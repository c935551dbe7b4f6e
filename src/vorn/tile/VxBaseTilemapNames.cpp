/*
 * Makes the tile map's fields and methods reachable by name at run time, on top of what VxObject
 * offers. Plain fields and most methods are bound directly, while the remap table, the random
 * tables and the cell array pass through converters between their C++ form and a Dynamic. In both
 * directions null stands for an absent table, which is kept apart from an empty one. A written
 * value is checked and converted as a whole before its field is assigned, so a refused value
 * raises and leaves the old one in place.
 */
#include "vorn/tile/VxBaseTilemap.h"

#include <memory>
#include <optional>

#include "runtime/Error.h"
#include "runtime/NativeFunction.h"
#include "runtime/Reflect.h"
#include "vorn/VxCamera.h"
#include "vorn/math/VxRect.h"
#include "vorn/tile/VxTile.h"
#include "vorn/tile/VxTilemapAutoTiling.h"

// A class given as a value (the callback filter) is the class itself, or null.
template <>
struct runtime::Argument<const runtime::ClassInfo*> {
  // The specialisation stands ahead of staticClass because C++ wants it declared before the first
  // use that would instantiate the general template. Both functions go by the same pointer type,
  // so the check and the conversion stay in step.
  static const ClassInfo* from(const Dynamic& v) { return castDynamic<const ClassInfo*>(v); }
  static bool fits(const Dynamic& v) { return DynamicFits<const ClassInfo*>::check(v); }
};

namespace vorn::tile {

using math::VxPoint;
using runtime::Dynamic;
using runtime::Ref;

namespace {

Dynamic cellsToDynamic(const std::optional<VxBaseTilemap::Cells>& cells) {
  return cells ? runtime::toDynamic(*cells) : Dynamic();
}

// Null clears a table; anything but an array of Int is refused.
std::optional<VxBaseTilemap::Cells> cellsFromDynamic(const Dynamic& value) {
  // Null is settled first, so that a missing array below can only mean a value of the wrong kind.
  if (value.isNull()) return std::nullopt;
  const Ref<runtime::DynArray> array = value.asArray();
  if (!array) throw runtime::Error("Invalid Cast");
  VxBaseTilemap::Cells cells;
  for (const Dynamic& cell : *array) {
    // The kind is tested before asInt reads the element: [3, 5] gives the cells 3 and 5, while [3,
    // 2.5] raises at its second element and the cells gathered so far are dropped.
    if (cell.kind() != Dynamic::Kind::Int) throw runtime::Error("Invalid Cast");
    cells.push_back(cell.asInt());
  }
  return cells;
}

// The random choices by name: an array of arrays of Int, or null.
Dynamic choicesToDynamic(const std::optional<std::vector<VxBaseTilemap::Cells>>& choices) {
  // Only the table as a whole can be null here; its entries are plain lists, so one without
  // choices is still converted like the others.
  if (!choices) return Dynamic();
  auto array = runtime::newArray();
  for (const VxBaseTilemap::Cells& entry : *choices) array->push_back(runtime::toDynamic(entry));
  return Dynamic(array);
}

// The reverse of choicesToDynamic, with cellsFromDynamic reading each entry under the same Int
// rule.
std::optional<std::vector<VxBaseTilemap::Cells>> choicesFromDynamic(const Dynamic& value) {
  if (value.isNull()) return std::nullopt;
  const Ref<runtime::DynArray> array = value.asArray();
  if (!array) throw runtime::Error("Invalid Cast");
  std::vector<VxBaseTilemap::Cells> choices;
  for (const Dynamic& entry : *array) {
    std::optional<VxBaseTilemap::Cells> cells = cellsFromDynamic(entry);
    // Null may clear the whole table but not stand for one entry, so the nullopt becomes an error:
    // [[1, 2], []] gives two entries, the second empty, while [[1, 2], null] raises.
    if (!cells) throw runtime::Error("Invalid Cast");
    choices.push_back(std::move(*cells));
  }
  return choices;
}

}  // namespace

// The tables by name are arrays of Int alone (a fractional cell is refused,
// not cut), so they and setCustomTileMappings convert through the readers
// above rather than as numbers.
const runtime::ClassInfo& VxBaseTilemap::staticClass() {
  using runtime::required;
  // A function-local static is built once, on the first call, and every later call returns the
  // same object.
  static const runtime::ClassInfo info(
      "vorn.tile.VxBaseTilemap", &VxObject::staticClass(), [](runtime::ClassInfo& c) {
        // The strings are what callers by name depend on, so renaming a C++ member must leave its
        // string alone. The first entry shows the two parting: auto is a C++ keyword, so the
        // member carries an underscore that its published name lacks.
        runtime::ClassBuilder<VxBaseTilemap>(c)
            .var("auto", &VxBaseTilemap::auto_)
            .var("widthInTiles", &VxBaseTilemap::widthInTiles)
            .var("heightInTiles", &VxBaseTilemap::heightInTiles)
            .var("totalTiles", &VxBaseTilemap::totalTiles)
            .accessors(
                "customTileRemap", [](VxBaseTilemap& m) { return cellsToDynamic(m.customTileRemap); },
                [](VxBaseTilemap& m, Dynamic v) { m.customTileRemap = cellsFromDynamic(v); })
            .accessors(
                "_randomIndices", [](VxBaseTilemap& m) { return cellsToDynamic(m._randomIndices); },
                [](VxBaseTilemap& m, Dynamic v) { m._randomIndices = cellsFromDynamic(v); })
            .accessors(
                "_randomChoices", [](VxBaseTilemap& m) { return choicesToDynamic(m._randomChoices); },
                [](VxBaseTilemap& m, Dynamic v) { m._randomChoices = choicesFromDynamic(v); })
            .var("_randomLambda", &VxBaseTilemap::_randomLambda)
            .var("_tileObjects", &VxBaseTilemap::_tileObjects)
            .var("_startingIndex", &VxBaseTilemap::_startingIndex)
            .accessors(
                "_data", [](VxBaseTilemap& m) { return m._data ? runtime::toDynamic(*m._data) : Dynamic(); },
                [](VxBaseTilemap& m, Dynamic v) {
                  std::optional<Cells> cells = cellsFromDynamic(v);
                  // Writing puts a new array in place rather than filling the old one, so whoever
                  // still holds the earlier array keeps the earlier cells. Only _data changes:
                  // widthInTiles, heightInTiles and totalTiles stay as they were.
                  m._data = cells ? std::make_shared<Cells>(std::move(*cells)) : nullptr;
                })
            .method(VORN_METHOD(VxBaseTilemap, updateTile))
            .method(VORN_METHOD(VxBaseTilemap, cacheGraphics))
            .method(VORN_METHOD(VxBaseTilemap, initTileObjects))
            .method(VORN_METHOD(VxBaseTilemap, updateMap))
            .method(VORN_METHOD(VxBaseTilemap, computeDimensions))
            .method(VORN_METHOD(VxBaseTilemap, getTileIndexByCoords), required(0))
            .method(VORN_METHOD(VxBaseTilemap, getTileCoordsByIndex))
            .method(VORN_METHOD(VxBaseTilemap, overlapsWithCallback), required(0))
            .method(VORN_METHOD(VxBaseTilemap, setDirty))
            .method(VORN_METHOD(VxBaseTilemap, loadMap))
            .method(VORN_METHOD(VxBaseTilemap, loadMapData))
            .method(VORN_METHOD(VxBaseTilemap, applyAutoTile))
            .method(VORN_METHOD(VxBaseTilemap, applyCustomRemap))
            .method(VORN_METHOD(VxBaseTilemap, randomizeIndices))
            .method(VORN_METHOD(VxBaseTilemap, autoTile))
            .method("setCustomTileMappings",
                    [](VxBaseTilemap& m, const runtime::CallArgs& a) {
                      // All the arguments are converted before the call begins, so one bad table
                      // raises with none of them stored.
                      m.setCustomTileMappings(cellsFromDynamic(a[0]), cellsFromDynamic(a[1]),
                                              choicesFromDynamic(a[2]), runtime::castDynamic<RandomLambda>(a[3]));
                      // The C++ method returns void, so a caller by name gets null.
                      return Dynamic();
                    })
            .method(VORN_METHOD(VxBaseTilemap, getTile))
            .method(VORN_METHOD(VxBaseTilemap, getTileByIndex))
            .method(VORN_METHOD(VxBaseTilemap, setTile))
            .method(VORN_METHOD(VxBaseTilemap, setTileByIndex))
            .method(VORN_METHOD(VxBaseTilemap, getTileCollisions))
            .method(VORN_METHOD(VxBaseTilemap, getTileInstances))
            .method(VORN_METHOD(VxBaseTilemap, setTileProperties))
            .method(VORN_METHOD(VxBaseTilemap, getData))
            .method(VORN_METHOD(VxBaseTilemap, findPath), required(0, 1))
            .method(VORN_METHOD(VxBaseTilemap, computePathDistance))
            .method(VORN_METHOD(VxBaseTilemap, walkPath), required(2))
            .method(VORN_METHOD(VxBaseTilemap, simplifyPath), required(0))
            .method(VORN_METHOD(VxBaseTilemap, raySimplifyPath), required(0))
            .method(VORN_METHOD(VxBaseTilemap, ray), required(0, 1))
            .method(VORN_METHOD(VxBaseTilemap, tilemapOverlapsCallback), required(0))
            .method(VORN_METHOD(VxBaseTilemap, tilemapOverlapsAtCallback), required(0))
            .method(VORN_METHOD(VxBaseTilemap, getBounds));
      });
  return info;
}

}  // namespace vorn::tile
