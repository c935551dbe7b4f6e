#pragma once
// A bitmap with a list of tile rectangles, drawn in batches of records.
//
// The sheet reads its bitmap's current pixels whenever it is drawn. drawTiles
// appends a command holding a copy of the records to a Graphics; the records
// are drawn at render time. Nothing in a tile command ever raises.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Ref.h"
#include "platform/display/Rasterizer.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Object.h"

namespace platform::display {

class BitmapData;
class Graphics;
class Tilesheet;

// One drawTiles call, as a Graphics keeps it.
struct TileCommand {
  Ref<Tilesheet> sheet;
  std::vector<double> data;  // the copied records
  int32_t flags = 0;
  bool smooth = false;
};

class Tilesheet : public runtime::Object {
 public:
  static constexpr int32_t TILE_SCALE = 1;
  static constexpr int32_t TILE_ROTATION = 2;
  static constexpr int32_t TILE_RGB = 4;
  static constexpr int32_t TILE_ALPHA = 8;
  static constexpr int32_t TILE_TRANS_2x2 = 16;
  static constexpr int32_t TILE_BLEND_NORMAL = 0;
  static constexpr int32_t TILE_BLEND_ADD = 0x10000;
  static constexpr int32_t TILE_BLEND_MULTIPLY = 0x20000;
  static constexpr int32_t TILE_BLEND_SCREEN = 0x40000;

  void init(const Ref<BitmapData>& bitmap);

  int32_t addTileRect(const geom::Rectangle& rect, std::optional<geom::Point> centre = std::nullopt);
  int32_t get_numTiles() const;
  geom::Rectangle getTileRect(int32_t id) const;
  geom::Point getTileCenter(int32_t id) const;
  const Ref<BitmapData>& get_bitmap() const { return bitmap_; }

  void drawTiles(const Ref<Graphics>& graphics, const std::vector<double>& data, bool smooth = false,
                 int32_t flags = 0, int32_t count = -1);

  // Draws a command's records; `localToTarget` is the owner's content matrix.
  static void render(const TileCommand& command, const Surface& target, const Clip& clip,
                     const geom::Matrix& localToTarget, const Paint& paint, bool forceSmooth);
  // The union of the command's quads in the owner's local space; empty when none draws.
  static std::optional<geom::Rectangle> bounds(const TileCommand& command);

 private:
  Ref<BitmapData> bitmap_;
  std::vector<geom::Rectangle> rects_;
  std::vector<geom::Point> centres_;
  // How far any tile's corners lie from its centre along either axis, in tile
  // space (infinite when a rectangle is not finite).
  double reach_ = 0;
};

}  // namespace platform::display
