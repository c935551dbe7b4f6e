#include "vorn/tile/VxBaseTilemap.h"

#include <algorithm>
#include <cmath>

#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/group/VxTypedGroup.h"
#include "vorn/tile/VxTile.h"

namespace vorn::tile {

using math::VxPoint;
using runtime::Ref;

void VxBaseTilemap::init() {
  VxObject::init(0, 0, 0, 0);
  vornType = VxType::TILEMAP;
  immovable = true;
  moves = false;
}

void VxBaseTilemap::destroy() {
  _data.clear();
  VxObject::destroy();
}

bool VxBaseTilemap::overlapsWithCallback(const Ref<VxObject>& object, const PairCallback& callback, bool flip,
                                         const Ref<VxPoint>& position) {
  const double mapX = position ? position->x : x;
  const double mapY = position ? position->y : y;
  if (!(_scaledTileWidth > 0) || !(_scaledTileHeight > 0)) return false;

  // Columns and rows left of or above the map are not tested: a negative
  // column would otherwise address the end of the previous row.
  const double firstColumnF = std::floor((object->get_x() - mapX) / _scaledTileWidth);
  const double firstRowF = std::floor((object->get_y() - mapY) / _scaledTileHeight);
  const double endColumnF = firstColumnF + std::ceil(object->get_width() / _scaledTileWidth) + 1;
  const double endRowF = firstRowF + std::ceil(object->get_height() / _scaledTileHeight) + 1;
  const auto clampTo = [](double v, int32_t hi) {
    return v < 0 ? 0 : v > hi ? hi : static_cast<int32_t>(v);  // NaN gives hi
  };
  const int32_t firstColumn = clampTo(firstColumnF, widthInTiles);
  const int32_t firstRow = clampTo(firstRowF, heightInTiles);
  const int32_t endColumn = clampTo(endColumnF, widthInTiles);
  const int32_t endRow = clampTo(endRowF, heightInTiles);

  const double dx = mapX - last->x;
  const double dy = mapY - last->y;
  const int32_t dataLength = static_cast<int32_t>(_data.size());
  const int32_t typeCount = static_cast<int32_t>(_tileObjects.size());
  bool result = false;

  for (int32_t row = firstRow; row < endRow; ++row) {
    for (int32_t column = firstColumn; column < endColumn; ++column) {
      const int32_t i = row * widthInTiles + column;
      if (i < 0 || i > dataLength - 1) continue;
      const int32_t v = _data[static_cast<std::size_t>(i)];
      // A type without a tile object never collides.
      if (v < 0 || v >= typeCount || !_tileObjects[static_cast<std::size_t>(v)]) continue;
      const Ref<VxTile>& t = _tileObjects[static_cast<std::size_t>(v)];

      t->set_width(_scaledTileWidth);
      t->set_height(_scaledTileHeight);
      t->set_x(mapX + column * t->get_width());
      t->set_y(mapY + row * t->get_height());
      t->last->set(t->get_x() - dx, t->get_y() - dy);

      bool overlap = object->get_x() + object->get_width() > t->get_x() &&
                     object->get_x() < t->get_x() + t->get_width() &&
                     object->get_y() + object->get_height() > t->get_y() &&
                     object->get_y() < t->get_y() + t->get_height();
      if (t->allowCollisions != NONE && callback) overlap = flip ? callback(object, t) : callback(t, object);
      if (!overlap) continue;
      if (t->callbackFunction && (!t->filter || object->classInfo().isA(*t->filter))) {
        t->mapIndex = i;
        t->callbackFunction(t, object);
      }
      if (t->allowCollisions != NONE) result = true;
    }
  }
  return result;
}

bool VxBaseTilemap::overlaps(const Ref<VxBasic>& objectOrGroup, bool inScreenSpace, const Ref<VxCamera>& camera) {
  if (Ref<group::VxTypedGroupBase> group = group::VxTypedGroupBase::resolveGroup(objectOrGroup)) {
    for (int32_t i = 0; i < group->length; ++i) {
      Ref<VxBasic> member = group->basicAt(i);
      if (member && tilemapOverlapsCallback(member, 0, 0, inScreenSpace, camera)) return true;
    }
    return false;
  }
  return tilemapOverlapsCallback(objectOrGroup, 0, 0, inScreenSpace, camera);
}

bool VxBaseTilemap::tilemapOverlapsCallback(const Ref<VxBasic>& objectOrGroup, double, double, bool inScreenSpace,
                                            const Ref<VxCamera>& camera) {
  const int32_t kind = objectOrGroup->vornType;
  if (kind == VxType::OBJECT || kind == VxType::TILEMAP) {
    Ref<VxObject> object = std::dynamic_pointer_cast<VxObject>(objectOrGroup);
    if (!object) throw runtime::Error("Invalid Cast");
    return overlapsWithCallback(object);
  }
  if (group::VxTypedGroupBase::resolveGroup(objectOrGroup)) return overlaps(objectOrGroup, inScreenSpace, camera);
  return false;  // nothing else can touch a tile
}

bool VxBaseTilemap::overlapsAt(double atX, double atY, const Ref<VxBasic>& objectOrGroup, bool inScreenSpace,
                               const Ref<VxCamera>& camera) {
  if (Ref<group::VxTypedGroupBase> group = group::VxTypedGroupBase::resolveGroup(objectOrGroup)) {
    for (int32_t i = 0; i < group->length; ++i) {
      Ref<VxBasic> member = group->basicAt(i);
      if (member && tilemapOverlapsAtCallback(member, atX, atY, inScreenSpace, camera)) return true;
    }
    return false;
  }
  return tilemapOverlapsAtCallback(objectOrGroup, atX, atY, inScreenSpace, camera);
}

bool VxBaseTilemap::tilemapOverlapsAtCallback(const Ref<VxBasic>& objectOrGroup, double atX, double atY,
                                              bool inScreenSpace, const Ref<VxCamera>& camera) {
  const int32_t kind = objectOrGroup->vornType;
  if (kind == VxType::OBJECT || kind == VxType::TILEMAP) {
    Ref<VxObject> object = std::dynamic_pointer_cast<VxObject>(objectOrGroup);
    if (!object) throw runtime::Error("Invalid Cast");
    _point->set(atX, atY);
    return overlapsWithCallback(object, nullptr, false, _point);
  }
  if (group::VxTypedGroupBase::resolveGroup(objectOrGroup))
    return overlapsAt(atX, atY, objectOrGroup, inScreenSpace, camera);
  return false;
}

int32_t VxBaseTilemap::getTileIndexByCoords(const Ref<VxPoint>& coord) {
  const int32_t row = runtime::toInt((coord->y - y) / _scaledTileHeight);
  const int32_t column = runtime::toInt((coord->x - x) / _scaledTileWidth);
  coord->putWeak();
  return row * widthInTiles + column;
}

bool VxBaseTilemap::overlapsPoint(const Ref<VxPoint>& point, bool inScreenSpace, const Ref<VxCamera>& camera) {
  if (inScreenSpace) {
    const Ref<VxCamera> cam = camera ? camera : VxG::camera;
    point->subtract(cam->scroll->x, cam->scroll->y);
  }
  const int32_t row = runtime::toInt((point->y - y) / _scaledTileHeight);
  const int32_t column = runtime::toInt((point->x - x) / _scaledTileWidth);
  const int32_t i = row * widthInTiles + column;
  if (inScreenSpace) point->putWeak();
  const int32_t v = i >= 0 && i < static_cast<int32_t>(_data.size()) ? _data[static_cast<std::size_t>(i)] : 0;
  if (v < 0 || v >= static_cast<int32_t>(_tileObjects.size()) || !_tileObjects[static_cast<std::size_t>(v)])
    return false;
  return _tileObjects[static_cast<std::size_t>(v)]->allowCollisions > 0;
}

const runtime::ClassInfo& VxBaseTilemap::staticClass() {
  static const runtime::ClassInfo info("vorn.tile.VxBaseTilemap", &VxObject::staticClass(),
                                       [](runtime::ClassInfo& c) {
                                         runtime::ClassBuilder<VxBaseTilemap>(c)
                                             .var("widthInTiles", &VxBaseTilemap::widthInTiles)
                                             .var("heightInTiles", &VxBaseTilemap::heightInTiles)
                                             .var("totalTiles", &VxBaseTilemap::totalTiles)
                                             .var("_tileObjects", &VxBaseTilemap::_tileObjects)
                                             .var("_startingIndex", &VxBaseTilemap::_startingIndex)
                                             .var("_data", &VxBaseTilemap::_data)
                                             .creatable();
                                       });
  return info;
}

}  // namespace vorn::tile
