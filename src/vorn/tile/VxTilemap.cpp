/*
 * Turns a grid of tile types into frame ids, draws the cells in each camera's window, and answers
 * collision, ray and coordinate queries on the same grid. Loading needs an order: cacheGraphics
 * settles the tile size and region, initTileObjects then reads that region, and updateFrameData
 * fills _rectIDs from the cells, tile objects and frames. Drawing reads only those ids and the
 * per-camera windows in _buffers, so a changed cell shows once updateTile has run for it. The
 * scaled tile sizes, derived from the tile size and the scale point, are shared by the drawing and
 * the queries.
 */
#include "vorn/tile/VxTilemap.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/display/BitmapData.h"
#include "runtime/Error.h"
#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/VxSprite.h"
#include "vorn/math/VxCallbackPoint.h"
#include "vorn/system/frontEnds/BitmapFrontEnd.h"
#include "vorn/system/frontEnds/SignalFrontEnd.h"
#include "vorn/system/layer/DrawStackItem.h"
#include "vorn/system/layer/Region.h"
#include "vorn/system/layer/TileSheetData.h"
#include "vorn/system/layer/frames/VxFrame.h"
#include "vorn/system/layer/frames/VxSpriteFrames.h"
#include "vorn/tile/GraphicAuto.h"
#include "vorn/tile/GraphicAutoAlt.h"
#include "vorn/tile/VxTile.h"
#include "vorn/tile/VxTileblock.h"
#include "vorn/tile/VxTilemapBuffer.h"
#include "vorn/util/GeomRecord.h"
#include "vorn/util/loaders/CachedGraphics.h"
#include "vorn/util/loaders/TextureRegion.h"

namespace vorn::tile {

using math::VxPoint;
using runtime::Dynamic;
using runtime::Ref;
using system::layer::Region;

namespace {

// The first cell of a window of `count` cells at `offset` world units into a
// map of `cells`, kept inside the map.
int32_t firstCell(double offset, double cellSize, int32_t count, int32_t cells) {
  // With 16-unit cells, a window of 5 and a map of 20, an offset of 40 gives floor(2.5) = 2, while
  // an offset of 300 gives 18 and is held to the last possible start, 20 - 5 = 15.
  const double first = std::floor(offset / cellSize);
  const int32_t last = cells - count;
  if (!(first >= 0)) return 0;  // NaN too
  // The cast runs only on values no greater than last, so a huge offset cannot overflow int32.
  return first > last ? last : static_cast<int32_t>(first);
}

}  // namespace

void VxTilemap::staticInit() {
  // The subsystem's classes are found by name from the start.
  staticClass();
  VxTile::staticClass();
  VxTileblock::staticClass();
  GraphicAuto::staticClass();
  GraphicAutoAlt::staticClass();
  // Scratch space shared by all maps: onGameResize overwrites its columns and rows for each camera
  // before reading them.
  _helperBuffer = std::make_shared<VxTilemapBuffer>();
}

void VxTilemap::init() {
  VxBaseTilemap::init();
  _helperPoint = {0, 0};
  // The map owns its scale point and outlives its place in the signal only
  // until destroy: both call back through a weak reference, so neither keeps
  // the map alive.
  const std::weak_ptr<VxTilemap> weak = self<VxTilemap>();
  // Wraps one member function as a point callback. The lock keeps the map alive while the method
  // runs, and the call does nothing once the map is gone.
  const auto forward = [weak](void (VxTilemap::*method)(Ref<VxPoint>)) {
    return math::VxCallbackPoint::PointCallback([weak, method](Ref<VxPoint> point) {
      if (const Ref<VxTilemap> map = weak.lock()) ((*map).*method)(point);
    });
  };
  scale = runtime::make<math::VxCallbackPoint>(forward(&VxTilemap::setScaleXCallback),
                                               forward(&VxTilemap::setScaleYCallback),
                                               forward(&VxTilemap::setScaleXYCallback));
  // The callbacks read the scale member rather than their argument, so the point has to be
  // assigned before this first set.
  scale->set(1, 1);
  _resizeListener = [weak](int32_t width, int32_t height) {
    if (const Ref<VxTilemap> map = weak.lock()) map->onGameResize(width, height);
  };
  // The listener is kept in a member because destroy has to hand the same one to remove.
  if (VxG::signals) VxG::signals->gameResized->add(_resizeListener);
}

void VxTilemap::destroy() {
  for (const Ref<VxTile>& tile : _tileObjects)
    if (tile) tile->destroy();
  _tileObjects.clear();
  for (const Ref<VxTilemapBuffer>& buffer : _buffers)
    if (buffer) buffer->destroy();
  _buffers.clear();
  _rectIDs.clear();
  framesData = nullptr;
  // The setter gives back this map's use of the cache entry; clearing the member directly would
  // leave that use counted.
  set_cachedGraphics(nullptr);
  region = nullptr;
  if (scale) scale->destroy();
  // onGameResize tests scale, so a resize that still reaches a destroyed map builds no windows.
  scale = nullptr;
  if (VxG::signals) VxG::signals->gameResized->remove(_resizeListener);
  _resizeListener = nullptr;
  VxBaseTilemap::destroy();
}

// ---- loading

void VxTilemap::cacheGraphics(int32_t tileWidth, int32_t tileHeight, const Dynamic& tileGraphic) {
  set_cachedGraphics(VxG::bitmap->addWithSpaces(tileGraphic, 0, 0, 1, 1, false));
  const Ref<platform::display::BitmapData> bitmap = cachedGraphics ? cachedGraphics->bitmap : nullptr;
  // A missing graphic measures 0 by 0. Without an explicit tile size the tiles are then 0 by 0
  // too, and updateFrameData stops before asking for frames.
  const int32_t bitmapWidth = bitmap ? bitmap->get_width() : 0;
  const int32_t bitmapHeight = bitmap ? bitmap->get_height() : 0;
  // Square tiles read from a strip one tile high by default.
  _tileWidth = tileWidth < 1 ? bitmapHeight : tileWidth;
  // The height falls back to the width settled just above: a 128 by 16 strip with no sizes given
  // yields 16 by 16 tiles.
  _tileHeight = tileHeight < 1 ? _tileWidth : tileHeight;

  // A texture region's own tile size wins over the arguments, which only fill in a size it lacks.
  if (Ref<util::loaders::TextureRegion> textureRegion = tileGraphic.as<util::loaders::TextureRegion>()) {
    // Cloned because the lines below may write a tile size into it.
    region = textureRegion->region->clone();
    if (region->tileWidth < 1)
      region->tileWidth = _tileWidth;
    else
      _tileWidth = region->tileWidth;
    if (region->tileHeight < 1)
      region->tileHeight = _tileHeight;
    else
      _tileHeight = region->tileHeight;
    return;
  }
  // The largest block of whole tiles from the top left corner; none without a tile size.
  const int32_t width = _tileWidth > 0 ? bitmapWidth / _tileWidth * _tileWidth : 0;
  // Integer division drops the part tile: 40 pixels at 16 a tile gives 2 * 16 = 32.
  const int32_t height = _tileHeight > 0 ? bitmapHeight / _tileHeight * _tileHeight : 0;
  region = runtime::make<Region>(0, 0, _tileWidth, _tileHeight, 0, 0, width, height);
}

// Needs the region made by cacheGraphics. Each tile object sits at the position equal to its type,
// which lets a cell's type index _tileObjects directly.
void VxTilemap::initTileObjects(int32_t drawIndex, int32_t collideIndex) {
  _tileObjects.clear();
  const int64_t types = static_cast<int64_t>(region->get_numTiles()) + _startingIndex;
  const Ref<VxTilemap> self_ = self<VxTilemap>();
  for (int64_t i = 0; i < types; ++i) {
    const int32_t type = static_cast<int32_t>(i);
    _tileObjects.push_back(runtime::make<VxTile>(self_, type, _tileWidth, _tileHeight, type >= drawIndex,
                                                 type >= collideIndex ? allowCollisions : NONE));
  }
}

// Run again after a change of tile size or of the map's size in tiles, since the drawing and the
// queries use these stored products rather than working them out.
void VxTilemap::computeDimensions() {
  _scaledTileWidth = _tileWidth * scale->x;
  _scaledTileHeight = _tileHeight * scale->y;
  set_width(widthInTiles * _scaledTileWidth);
  set_height(heightInTiles * _scaledTileHeight);
}

void VxTilemap::updateMap() { updateFrameData(); }

void VxTilemap::updateFrameData() {
  if (!cachedGraphics || _tileWidth <= 0 || _tileHeight <= 0) {
    // Ids of an earlier graphic would name tiles of another sheet.
    _rectIDs.clear();
    return;
  }
  // Tiles are drawn from their top left corner.
  framesData = cachedGraphics->get_tilesheet()->getSpriteSheetFrames(region, platform::geom::Point{0, 0});
  // Sized before the loop because updateTile ignores an index past the end of the list.
  _rectIDs.assign(static_cast<std::size_t>(totalTiles > 0 ? totalTiles : 0), -1);
  for (int32_t i = 0; i < totalTiles; ++i) updateTile(i);
}

// Refreshes the id of one cell. Until updateFrameData has sized the list there is nothing to
// refresh, and the bounds test makes the call do nothing.
void VxTilemap::updateTile(int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= _rectIDs.size()) return;
  const int32_t type = cellAt(index);
  const VxTile* tile = tileObjectOf(type);
  int32_t id = -1;
  // A type whose frame lies outside the graphic has nothing to show.
  if (tile && tile->get_visible() && framesData && framesData->frames) {
    // With a starting index of 1, type 3 shows frame 2, while type 0 gives -1 and stays undrawn.
    const int64_t frame = static_cast<int64_t>(type) - _startingIndex;
    if (frame >= 0 && frame < static_cast<int64_t>(framesData->frames->size()))
      id = (*framesData->frames)[static_cast<std::size_t>(frame)]->tileID;
  }
  _rectIDs[static_cast<std::size_t>(index)] = id;
}

void VxTilemap::setDirty(bool) {
  for (const Ref<VxTilemapBuffer>& buffer : _buffers)
    if (buffer) buffer->dirty = true;
}

// ---- coordinates

int32_t VxTilemap::getTileIndexByCoords(const Ref<VxPoint>& coord) {
  // For a map at the origin, 10 tiles wide with 16-unit tiles, the point (36, 20) gives row 1 and
  // column 2, so index 12. The point must lie inside the map: the column is not checked against
  // the width, and an x past the right edge gives an index in a later row.
  const int32_t row = runtime::toInt((coord->y - y) / _scaledTileHeight);
  const int32_t column = runtime::toInt((coord->x - x) / _scaledTileWidth);
  // The coordinates are read first, as putWeak may hand the point back to its pool.
  coord->putWeak();
  return runtime::wrapAdd(runtime::wrapMul(row, widthInTiles), column);
}

Ref<VxPoint> VxTilemap::getTileCoordsByIndex(int32_t index, bool midpoint) {
  const int32_t w = widthInTiles;
  // Index 12 in a map 10 wide is column 2, row 1; with 16-unit tiles and the map at the origin
  // that is (32, 16), or (40, 24) for the midpoint. The width test avoids a division by zero on an
  // empty map.
  const int32_t column = w > 0 ? index % w : 0;
  const int32_t row = w > 0 ? index / w : 0;
  Ref<VxPoint> point = VxPoint::get(column * _scaledTileWidth + x, row * _scaledTileHeight + y);
  if (midpoint) point->add(_scaledTileWidth * 0.5, _scaledTileHeight * 0.5);
  return point;
}

Ref<VxTilemap::PointList> VxTilemap::getTileCoords(int32_t index, bool midpoint) {
  Ref<PointList> points;
  if (!_data) return points;
  for (std::size_t i = 0; i < _data->size(); ++i) {
    if ((*_data)[i] != index) continue;
    if (!points) points = std::make_shared<PointList>();
    points->push_back(getTileCoordsByIndex(static_cast<int32_t>(i), midpoint));
  }
  return points;
}

// ---- rays

bool VxTilemap::ray(const Ref<VxPoint>& start, const Ref<VxPoint>& end, const Ref<VxPoint>& result,
                    double resolution) {
  if (!start || !end) throw runtime::Error("Null Object Reference");
  // One sample per smaller tile side, divided by the resolution: 16 by 8 tiles at resolution 2 are
  // sampled every 4 units. A line can still clip a tile's corner between two samples, and a higher
  // resolution narrows that gap.
  const double step = std::min(_scaledTileWidth, _scaledTileHeight) / resolution;
  const double dx = end->x - start->x;
  const double dy = end->y - start->y;
  // The start is copied, and the differences taken, before putWeak may recycle the points.
  const double fromX = start->x;
  const double fromY = start->y;
  start->putWeak();
  end->putWeak();
  // Rounded up so that the real spacing never exceeds step: a length of 40 with a step of 16 gives
  // 3 samples about 13.3 apart.
  const double stepsF = std::ceil(std::sqrt(dx * dx + dy * dy) / step);
  // Coinciding points, or a line that cannot be sampled (no tile size, no
  // number), have nothing in between.
  if (!(stepsF >= 1) || !std::isfinite(stepsF) || !_data) return true;
  // A line far longer than any map is sampled no more finely than int32 steps allow.
  const int64_t steps = static_cast<int64_t>(std::min(stepsF, 2147483647.0));
  const double sx = dx / static_cast<double>(steps);
  const double sy = dy / static_cast<double>(steps);
  // Moved into the map's own space and set one step back, because the loop advances before it
  // tests. The samples therefore run from the start itself to one step short of the end.
  double px = fromX - sx - x;
  double py = fromY - sy - y;
  const double w = get_width();
  const double h = get_height();
  int64_t column = 0;
  int64_t row = 0;
  bool blocked = false;
  for (int64_t i = 0; i < steps && !blocked; ++i) {
    px += sx;
    py += sy;
    // Samples outside the map block nothing, so a ray may start outside and still hit a tile
    // further on.
    if (px < 0 || px > w || py < 0 || py > h) continue;
    column = static_cast<int64_t>(std::floor(px / _scaledTileWidth));
    row = static_cast<int64_t>(std::floor(py / _scaledTileHeight));
    // A sample on the right or bottom edge lies past the last cell: it
    // would name the first cell of the next row.
    if (column >= widthInTiles || row >= heightInTiles) continue;
    // A type without a tile object blocks the ray here, whereas overlapsWithCallback passes over
    // such a type.
    const VxTile* tile = tileObjectOf(cellAt(row * widthInTiles + column));
    blocked = !tile || tile->allowCollisions != 0;
  }
  if (!blocked) return true;

  // Where the line enters the tile: its near vertical edge, else its near
  // horizontal edge, found from the sample before.
  const double prevX = px - sx;
  const double prevY = py - sy;
  const double left = std::trunc(_scaledTileWidth) * static_cast<double>(column);
  const double top = std::trunc(_scaledTileHeight) * static_cast<double>(row);
  const double rx = dx < 0 ? left + _scaledTileWidth : left;
  // The height at which the line crosses the vertical edge. From (28, 4) with a step of (8, 4)
  // into a 16-unit tile whose left is 32, ry = 4 + (32 - 28) / 8 * 4 = 6, which is within the
  // tile, so the hit is (32, 6). For a vertical line sx is 0 and ry becomes infinite or NaN, which
  // fails the range tests and leaves the choice to the horizontal edge.
  const double ry = prevY + (rx - prevX) / sx * sy;
  const double ey = dy < 0 ? top + _scaledTileHeight : top;
  const double ex = prevX + (ey - prevY) / sy * sx;
  double hitX = px;
  double hitY = py;
  if (top < ry && ry < top + _scaledTileHeight) {
    hitX = rx;
    hitY = ry;
  } else if (left < ex && ex < left + _scaledTileWidth) {
    hitX = ex;
    hitY = ey;
  } else if (top <= ry && ry <= top + _scaledTileHeight) {
    // The line enters exactly at a corner: still blocked. (Otherwise a
    // line through the corner of a tile would see through it.)
    hitX = rx;
    hitY = ry;
  } else if (left <= ex && ex <= left + _scaledTileWidth) {
    hitX = ex;
    hitY = ey;
  }
  // With neither edge (tile sizes that are not whole numbers put the edges
  // elsewhere) the colliding sample itself is the hit.
  if (result) result->set(hitX, hitY);
  return false;
}

// ---- collision

bool VxTilemap::overlapsWithCallback(const Ref<VxObject>& object, const PairCallback& callback, bool flip,
                                     const Ref<VxPoint>& position) {
  // Carries one tile object per type from cell to cell and tests the object against it there.
  // Callbacks receive that shared tile placed for the current cell, so its position and mapIndex
  // hold only during the call.
  const double mapX = position ? position->x : x;
  const double mapY = position ? position->y : y;
  // Written as negated comparisons so that a NaN size is turned away along with zero and negative
  // ones.
  if (!(_scaledTileWidth > 0) || !(_scaledTileHeight > 0) || !_data) return false;

  // Columns and rows left of or above the map are not tested: a negative
  // column would otherwise address the end of the previous row.
  const double firstColumnF = std::floor((object->get_x() - mapX) / _scaledTileWidth);
  const double firstRowF = std::floor((object->get_y() - mapY) / _scaledTileHeight);
  // The extra column covers an object that straddles a boundary: at x 20 and 16 wide over 16-unit
  // tiles it starts in column 1 and ends before 1 + 1 + 1 = 3, so columns 1 and 2 are tested.
  const double endColumnF = firstColumnF + std::ceil(object->get_width() / _scaledTileWidth) + 1;
  const double endRowF = firstRowF + std::ceil(object->get_height() / _scaledTileHeight) + 1;
  const auto clampTo = [](double v, int32_t hi) {
    return v < 0 ? 0 : v > hi ? hi : static_cast<int32_t>(v);  // NaN gives hi
  };
  // Clamped only after the ends were worked out from the raw starts; an object partly left of the
  // map would otherwise reach too many columns.
  const int32_t firstColumn = clampTo(firstColumnF, widthInTiles);
  const int32_t firstRow = clampTo(firstRowF, heightInTiles);
  const int32_t endColumn = clampTo(endColumnF, widthInTiles);
  const int32_t endRow = clampTo(endRowF, heightInTiles);

  // How far the map has moved since its last position. Taking it off each tile's last position
  // makes the tile appear to have moved along with the map.
  const double dx = mapX - last->x;
  const double dy = mapY - last->y;
  // Held here: a tile's callback may load the map again.
  const Ref<Cells> data = _data;
  bool result = false;

  for (int32_t row = firstRow; row < endRow; ++row) {
    for (int32_t column = firstColumn; column < endColumn; ++column) {
      const int64_t i = static_cast<int64_t>(row) * widthInTiles + column;
      // The cell data may be shorter than width times height; cells beyond its end are passed
      // over.
      if (i > static_cast<int64_t>(data->size()) - 1) continue;
      // A type without a tile object never collides.
      const int32_t type = (*data)[static_cast<std::size_t>(i)];
      if (!tileObjectOf(type)) continue;
      // Held by a reference of its own, since a callback that reloads the map clears _tileObjects.
      const Ref<VxTile> t = _tileObjects[static_cast<std::size_t>(type)];

      // The size is set before the position, which is computed from it.
      t->set_width(_scaledTileWidth);
      t->set_height(_scaledTileHeight);
      t->set_x(mapX + column * t->get_width());
      t->set_y(mapY + row * t->get_height());
      t->last->set(t->get_x() - dx, t->get_y() - dy);

      // The comparisons are strict, so boxes that merely share an edge do not overlap.
      bool overlap = object->get_x() + object->get_width() > t->get_x() && object->get_x() < t->get_x() + t->get_width() &&
                     object->get_y() + object->get_height() > t->get_y() && object->get_y() < t->get_y() + t->get_height();
      // For a colliding type the callback's answer replaces the box test. It may be called for a
      // cell the object does not touch, because the range above is rounded outwards.
      if (t->allowCollisions != NONE && callback) overlap = flip ? callback(object, t) : callback(t, object);
      if (!overlap) continue;
      if (t->callbackFunction && (!t->filter || object->classInfo().isA(*t->filter))) {
        // Set before the call so that the callback can tell which cell the shared tile stands for.
        t->mapIndex = static_cast<int32_t>(i);
        t->callbackFunction(t, object);
      }
      // A type that does not collide still runs its own callback, but does not count towards the
      // result.
      if (t->allowCollisions != NONE) result = true;
    }
  }
  return result;
}

// ---- drawing

void VxTilemap::draw() {
  if (!cachedGraphics) return;
  const Ref<CameraList> cameras = get_cameras();
  if (!cameras) return;
  const std::size_t count = cameras->size();
  // Bounded by the count at the start and by the present size, so neither a list that grows nor
  // one that shrinks while drawing upsets the loop.
  for (std::size_t i = 0; i < count && i < cameras->size(); ++i) {
    const Ref<VxCamera>& camera = (*cameras)[i];
    if (!camera || !camera->get_visible() || !camera->get_exists()) continue;
    // Skipped cameras can leave null gaps before this position, so code that walks _buffers has to
    // test each entry.
    if (_buffers.size() <= i) _buffers.resize(i + 1);
    if (!_buffers[i]) _buffers[i] = createBuffer(camera);
    _buffers[i]->dirty = true;
    drawTilemap(_buffers[i], camera);
  }
}

void VxTilemap::drawTilemap(const Ref<VxTilemapBuffer>& buffer, const Ref<VxCamera>& camera) {
  const double scrollX = camera->scroll->x * scrollFactor->x;
  const double scrollY = camera->scroll->y * scrollFactor->y;
  _helperPoint = {x - scrollX, y - scrollY};
  const double sx = scale->x * tileScaleHack;
  const double sy = scale->y * tileScaleHack;
  system::layer::DrawStackItem& item = *camera->getDrawStackItem(cachedGraphics, false, 0);
  // The opposite of _helperPoint: how far into the map the view begins. With the map at 0, a
  // scroll of 100 and a scroll factor of 1, 16-unit tiles start at column floor(100 / 16) = 6.
  _point->set(scrollX - x, scrollY - y);

  const int32_t columns = buffer->columns;
  const int32_t rows = buffer->rows;
  const int32_t firstColumn = firstCell(_point->x, _scaledTileWidth, columns, widthInTiles);
  const int32_t firstRow = firstCell(_point->y, _scaledTileHeight, rows, heightInTiles);
  const bool pixelPerfect = isPixelPerfectRender(camera);

  // The batch keeps its storage from frame to frame; it grows only past its largest size.
  std::size_t at = static_cast<std::size_t>(item.position);
  // item.position counts the doubles already in the batch, so this map's records follow them.
  // Eight doubles are reserved for each cell of the window, drawn or not.
  const std::size_t most = at + static_cast<std::size_t>(rows > 0 ? rows : 0) *
                                    static_cast<std::size_t>(columns > 0 ? columns : 0) * 8;
  if (item.drawData.size() < most) item.drawData.resize(most);
  // Taken after the resize, which may move the storage.
  double* out = item.drawData.data();
  for (int32_t r = 0; r < rows; ++r) {
    const int32_t row = firstRow + r;
    for (int32_t c = 0; c < columns; ++c) {
      const int32_t column = firstColumn + c;
      const int64_t i = static_cast<int64_t>(row) * widthInTiles + column;
      // _rectIDs is empty while the map has no usable graphic or tile size, so nothing is appended
      // then.
      if (i < 0 || i >= static_cast<int64_t>(_rectIDs.size())) continue;
      const int32_t id = _rectIDs[static_cast<std::size_t>(i)];
      if (id == -1) continue;
      // Continuing the example at _point, column 6 lands at 6 * 16 - 100 = -4, partly off the left
      // edge; this is why a window holds one more cell than fits the view.
      double drawX = column * _scaledTileWidth + _helperPoint.x;
      double drawY = row * _scaledTileHeight + _helperPoint.y;
      if (pixelPerfect) {
        drawX = std::floor(drawX);
        drawY = std::floor(drawY);
      }
      // The eight writes have to match the stride reserved in most; adding or dropping one means
      // changing both places.
      out[at++] = drawX;
      out[at++] = drawY;
      out[at++] = id;
      out[at++] = sx;
      out[at++] = 0;
      out[at++] = 0;
      out[at++] = sy;
      out[at++] = 1.0;
    }
  }
  // Only the part written counts as used. Undrawn cells leave spare storage behind it, which the
  // next map in the batch may fill.
  item.position = static_cast<int32_t>(at);
  // The window's top left in scaled units, relative to the map rather than to the world.
  buffer->x = firstColumn * _scaledTileWidth;
  buffer->y = firstRow * _scaledTileHeight;
}

Ref<VxTilemapBuffer> VxTilemap::createBuffer(const Ref<VxCamera>& camera) {
  auto buffer = runtime::make<VxTilemapBuffer>(_tileWidth, _tileHeight, widthInTiles, heightInTiles, camera,
                                               scale->x, scale->y);
  // The window keeps its own copy of the setting; set_pixelPerfectRender passes later changes on
  // to existing windows.
  buffer->pixelPerfectRender = pixelPerfectRender;
  return buffer;
}

void VxTilemap::updateBuffers() {
  for (const Ref<VxTilemapBuffer>& buffer : _buffers)
    if (buffer) buffer->destroy();
  // Draw makes the windows again on demand, from the tile size, map size and scale of that moment.
  _buffers.clear();
}

void VxTilemap::onGameResize(int32_t, int32_t) {
  const Ref<CameraList> cameras = get_cameras();
  if (!cameras || !scale) return;
  for (std::size_t i = 0; i < cameras->size(); ++i) {
    const Ref<VxCamera>& camera = (*cameras)[i];
    if (!camera) continue;
    // Measured on the shared helper first, so that a window is replaced only if its count of
    // columns or rows changes.
    _helperBuffer->updateColumns(_tileWidth, widthInTiles, scale->x, camera);
    _helperBuffer->updateRows(_tileHeight, heightInTiles, scale->y, camera);
    if (_buffers.size() <= i) _buffers.resize(i + 1);
    Ref<VxTilemapBuffer>& buffer = _buffers[i];
    if (buffer && buffer->columns == _helperBuffer->columns && buffer->rows == _helperBuffer->rows) continue;
    if (buffer) buffer->destroy();
    buffer = createBuffer(camera);
  }
}

bool VxTilemap::set_pixelPerfectRender(bool value) {
  for (const Ref<VxTilemapBuffer>& buffer : _buffers)
    if (buffer) buffer->pixelPerfectRender = value;
  return VxBaseTilemap::set_pixelPerfectRender(value);
}

Ref<VxTilemap::CachedGraphics> VxTilemap::set_cachedGraphics(const Ref<CachedGraphics>& value) {
  // Called before the assignment because it needs both the entry being left and the one being
  // taken.
  CachedGraphics::handOverUse(cachedGraphics, value);
  return cachedGraphics = value;
}

void VxTilemap::setScaleXYCallback(Ref<VxPoint> point) {
  setScaleXCallback(point);
  setScaleYCallback(point);
}

void VxTilemap::setScaleXCallback(Ref<VxPoint>) {
  _scaledTileWidth = _tileWidth * scale->x;
  set_width(widthInTiles * _scaledTileWidth);
  const Ref<CameraList> cameras = get_cameras();
  if (!cameras) return;
  // Window i belongs to camera i, so the shorter of the two lists ends the loop. In a wide map
  // with 16-pixel tiles, a 640-pixel view needs 640 / 16 + 1 = 41 columns at scale 1 and 21 at
  // scale 2.
  for (std::size_t i = 0; i < _buffers.size() && i < cameras->size(); ++i)
    if (_buffers[i]) _buffers[i]->updateColumns(_tileWidth, widthInTiles, scale->x, (*cameras)[i]);
}

void VxTilemap::setScaleYCallback(Ref<VxPoint>) {
  _scaledTileHeight = _tileHeight * scale->y;
  set_height(heightInTiles * _scaledTileHeight);
  const Ref<CameraList> cameras = get_cameras();
  if (!cameras) return;
  // The row counts follow the vertical scale in the same way; a window left with its old count
  // would draw too few rows after the map is scaled down.
  for (std::size_t i = 0; i < _buffers.size() && i < cameras->size(); ++i)
    if (_buffers[i]) _buffers[i]->updateRows(_tileHeight, heightInTiles, scale->y, (*cameras)[i]);
}

// ---- cameras and sprites

void VxTilemap::follow(Ref<VxCamera> camera, int32_t border, bool updateWorld) {
  if (!camera) camera = VxG::camera;
  const double bx = border * _scaledTileWidth;
  const double by = border * _scaledTileHeight;
  // The border comes off both sides: a map 320 wide at x 0 with 16-unit tiles and a border of 1
  // gives bounds from 16 with a width of 288. A negative border widens the bounds instead.
  camera->setScrollBoundsRect(x + bx, y + by, get_width() - bx * 2, get_height() - by * 2, updateWorld);
}

Ref<VxSprite> VxTilemap::tileToVxSprite(int32_t column, int32_t row, int32_t newTile) {
  const int32_t type = cellAt(static_cast<int64_t>(row) * widthInTiles + column);
  const VxTile* tile = tileObjectOf(type);
  std::optional<platform::geom::Rectangle> source;
  if (tile && tile->get_visible() && region && region->width > 0) {
    // The type's tile, counted along the graphic's rows.
    double rx = (static_cast<double>(type) - _startingIndex) * (_tileWidth + region->spacingX);
    double ry = 0;
    // Past the first row the distance wraps: type 10 with a starting index of 0, 16-pixel tiles,
    // no spacing and a region 128 wide gives 160, so ry = 1 * 16 and rx = 32, the third tile of
    // the second row.
    if (rx >= region->width) {
      ry = std::trunc(rx / region->width) * (region->spacingY + _tileHeight);
      rx = std::fmod(rx, region->width);
    }
    source = platform::geom::Rectangle{rx + region->startX, ry + region->startY, static_cast<double>(_tileWidth),
                                       static_cast<double>(_tileHeight)};
  }
  auto sprite = runtime::make<VxSprite>(0, 0);
  // Stays blank when the cell has no visible tile to copy.
  sprite->makeGraphic(_tileWidth, _tileHeight, 0x00000000u, true);
  sprite->set_x(column * _tileWidth + x);
  sprite->set_y(row * _tileHeight + y);
  sprite->scale->copyFrom(scale);
  if (source && cachedGraphics && sprite->get_pixels())
    sprite->get_pixels()->copyPixels(cachedGraphics->bitmap, *source, platform::geom::Point{0, 0});
  sprite->dirty = true;
  sprite->updateFrameData();
  // Comes last, after the cell's old tile has been copied. The default newTile of 0 replaces the
  // cell, so a caller who wants to keep it passes a negative value.
  if (newTile >= 0) setTile(column, row, newTile);
  return sprite;
}

}  // namespace vorn::tile
