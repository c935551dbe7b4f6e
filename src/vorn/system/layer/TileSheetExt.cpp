/*
 * Keeps one record per rectangle and point and hands out its tile id. A key made from the numbers
 * finds a known tile; a new one is added to the platform sheet first and then recorded under the
 * next id. A replacement sheet replays the old one's order to get the same ids.
 */
#include "vorn/system/layer/TileSheetExt.h"

#include "runtime/Number.h"
#include "runtime/Reflect.h"

namespace vorn::system::layer {

using runtime::Dynamic;
using runtime::Ref;

void TileSheetExt::init(const Ref<platform::display::BitmapData>& bitmap) {
  numTiles = 0;
  Tilesheet::init(bitmap);
  tileIDs = std::make_shared<TileMap>();
  tileOrder = std::make_shared<std::vector<std::string>>();
}

void TileSheetExt::rebuildFromOld(const Ref<TileSheetExt>& old) {
  // Taking over from itself would register each tile twice and then drop its own records, so that
  // case is turned away along with a sheet that has no records left.
  if (!old || old.get() == this || !old->tileIDs || !old->tileOrder) return;
  const std::vector<std::string>& order = *old->tileOrder;
  for (size_t i = 0; i < order.size(); ++i) {
    auto found = old->tileIDs->find(order[i]);
    // Every key of the order has its record; an empty rectangle keeps the
    // platform indices in step should one ever be missing.
    if (found == old->tileIDs->end() || !found->second->rect) {
      addTileRect(platform::geom::Rectangle{});
      continue;
    }
    // This goes straight to the platform sheet, since the records are moved over whole below.
    // Three old keys give indices 0, 1 and 2 again, provided that this sheet had no tiles before.
    addTileRect(*found->second->rect, found->second->point);
  }
  tileIDs = std::move(old->tileIDs);
  tileOrder = std::move(old->tileOrder);
  numTiles = old->numTiles;
  // With its maps cleared, the old sheet's destroy cannot reach the records that now belong here.
  old->tileIDs = nullptr;
  old->tileOrder = nullptr;
  old->destroy();
}

std::string TileSheetExt::getKey(const platform::geom::Rectangle& rect,
                                 const std::optional<platform::geom::Point>& point) {
  std::string key;
  key.reserve(48);
  for (double v : {rect.x, rect.y, rect.width, rect.height}) {
    key += runtime::formatFloat(v);
    key += '_';
  }
  if (point) {
    key += runtime::formatFloat(point->x);
    key += '_';
    key += runtime::formatFloat(point->y);
  }
  return key;
}

int32_t TileSheetExt::addTileRectID(const platform::geom::Rectangle& rect,
                                    const std::optional<platform::geom::Point>& point) {
  // A destroyed sheet hands out no ids; -1 is what an unregistered frame holds.
  if (!tileIDs || !tileOrder) return -1;
  std::string key = getKey(rect, point);
  auto found = tileIDs->find(key);
  if (found != tileIDs->end()) return found->second->id;
  addTileRect(rect, point);
  // The id is read before the count goes up, so it equals the key's index in tileOrder: the first
  // tile gets 0 and the count becomes 1.
  int32_t id = numTiles;
  numTiles = runtime::wrapAdd(numTiles, 1);
  // The order list takes a copy of the key first, because the next line moves it into the map.
  tileOrder->push_back(key);
  tileIDs->emplace(std::move(key), runtime::make<RectPointTileID>(id, rect, point));
  return id;
}

void TileSheetExt::destroy() {
  tileOrder = nullptr;
  if (tileIDs) {
    for (auto& entry : *tileIDs) entry.second->destroy();
  }
  tileIDs = nullptr;
}

void TileSheetExt::staticInit() {
  staticClass();
  tilesheetext::RectPointTileID::staticClass();
  DRAWCALLS = 0;
}

}  // namespace vorn::system::layer
