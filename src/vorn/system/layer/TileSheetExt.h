#pragma once
// The engine's tile sheet of one bitmap. Every rectangle-and-centre pair is
// registered once and keeps one tile id; the registration order is kept so a
// sheet made on a reloaded bitmap can take over an old one with every id still
// valid. Tiles must come through addTileRectID or rebuildFromOld only, so that
// the ids stay equal to the platform's own indices.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display/Tilesheet.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Ref.h"
#include "vorn/system/layer/tilesheetext/RectPointTileID.h"
#include "vorn/util/IVxDestroyable.h"

namespace vorn::system::layer {

class TileSheetExt : public platform::display::Tilesheet, public util::IVxDestroyable {
  VORN_CLASS()
 public:
  using RectPointTileID = tilesheetext::RectPointTileID;
  using TileMap = std::unordered_map<std::string, runtime::Ref<RectPointTileID>>;

  // drawTiles calls since the start of the current draw pass.
  static inline int32_t DRAWCALLS = 0;

  // Tiles registered through this class; also the next tile id.
  int32_t numTiles = 0;
  // Null once the sheet is destroyed or taken over.
  runtime::Ref<TileMap> tileIDs;
  // tileOrder[id] is the key registered with that id.
  runtime::Ref<std::vector<std::string>> tileOrder;

  void init(const runtime::Ref<platform::display::BitmapData>& bitmap);

  // Registers the old sheet's tiles here in id order, takes over its records
  // and destroys it.
  void rebuildFromOld(const runtime::Ref<TileSheetExt>& old);
  // "x_y_width_height_" followed by "px_py" when a point is given.
  static std::string getKey(const platform::geom::Rectangle& rect,
                            const std::optional<platform::geom::Point>& point = std::nullopt);
  // The tile id of the key, registering the rectangle on first use.
  int32_t addTileRectID(const platform::geom::Rectangle& rect,
                        const std::optional<platform::geom::Point>& point = std::nullopt);
  // Drops the records; the platform sheet underneath stays usable for drawing.
  void destroy() override;

  static void staticInit();
};

}  // namespace vorn::system::layer
