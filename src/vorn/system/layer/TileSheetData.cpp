/*
 * Turns grids and atlas descriptions into shared frames. A request for a collection looks up its
 * key first; on a miss the frames are made one by one, and each is again looked up by its own key,
 * registered as a tile in the sheet and stored. The name map, the name list and the frame list are
 * filled together, so they cover the same frames. Frames can be requested between init and
 * destroy; afterwards the lookups that test for null still answer, but the calls that build
 * collections need the maps.
 */
#include "vorn/system/layer/TileSheetData.h"

#include <algorithm>

#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/system/layer/frames/VxRotatedFrame.h"
#include "vorn/util/loaders/TextureAtlasFrame.h"
#include "vorn/util/loaders/TexturePackerData.h"

namespace vorn::system::layer {

using frames::VxFrame;
using frames::VxSpriteFrames;
using platform::geom::Point;
using platform::geom::Rectangle;
using runtime::Ref;

void TileSheetData::init(const Ref<platform::display::BitmapData>& bitmap_) {
  bitmap = bitmap_;
  tileSheet = runtime::make<TileSheetExt>(bitmap);
  vxSpriteFrames = std::make_shared<CollectionMap>();
  vxFrames = std::make_shared<FrameMap>();
  frameNames = std::make_shared<NameList>();
  framesArr = std::make_shared<FrameList>();
}

Ref<VxFrame> TileSheetData::getFrame(const std::string& name) {
  if (!vxFrames) return nullptr;
  auto it = vxFrames->find(name);
  return it == vxFrames->end() ? nullptr : it->second;
}

Ref<VxSpriteFrames> TileSheetData::getSpriteSheetFrames(const Ref<Region>& region, std::optional<Point> origin) {
  int32_t startX = region->startX;
  int32_t startY = region->startY;
  int32_t spacingX = region->spacingX;
  int32_t spacingY = region->spacingY;
  // A cell size of 0 stands for the whole extent on that axis, which agrees with the count of one
  // that the region reports for it.
  int32_t width = region->tileWidth == 0 ? region->width : region->tileWidth;
  int32_t height = region->tileHeight == 0 ? region->height : region->tileHeight;
  int32_t endX = runtime::wrapAdd(startX, region->width);
  int32_t endY = runtime::wrapAdd(startY, region->height);
  Point centre = origin ? *origin : Point{0.5 * width, 0.5 * height};

  // The key uses the resolved cell size, so an area 64 wide with tileWidth 0 and the same area
  // with tileWidth 64 share one collection.
  std::string key =
      getKeyForSpriteSheetFrames(width, height, startX, startY, endX, endY, spacingX, spacingY, centre.x, centre.y);
  auto found = vxSpriteFrames->find(key);
  if (found != vxSpriteFrames->end()) return found->second;

  int32_t rows = region->get_numRows();
  int32_t cols = region->get_numCols();
  auto collection = runtime::make<VxSpriteFrames>(key);
  // The step is summed in double, so a large cell plus its gap cannot overflow. With startX 10,
  // width 16 and gap 2, column 2 starts at 10 + 2 * 18 = 46.
  double stepX = static_cast<double>(width) + spacingX;
  double stepY = static_cast<double>(height) + spacingY;
  // Frames are added row by row: with 4 columns, the cell at row 1, column 2 is the seventh one
  // added.
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t c = 0; c < cols; ++c) {
      Rectangle rect{startX + c * stepX, startY + r * stepY, static_cast<double>(width), static_cast<double>(height)};
      collection->addFrame(addSpriteSheetFrame(rect, centre));
    }
  }
  (*vxSpriteFrames)[key] = collection;
  return collection;
}

std::string TileSheetData::getSpriteSheetFrameKey(const Rectangle& rect, const Point& point) {
  return TileSheetExt::getKey(rect, point);
}

std::string TileSheetData::getKeyForSpriteSheetFrames(int32_t width, int32_t height, int32_t startX, int32_t startY,
                                                      int32_t endX, int32_t endY, int32_t xSpacing, int32_t ySpacing,
                                                      double originX, double originY) {
  // A 16 by 16 grid from (0, 0) to (64, 32) without gaps gives a key that begins
  // "16_16_0_0_64_32_0_0_", followed by the origin. The separators keep neighbouring numbers
  // apart: 1, 12 and 11, 2 would otherwise read the same.
  std::string key;
  for (int32_t part : {width, height, startX, startY, endX, endY, xSpacing, ySpacing}) {
    key += runtime::formatInt(part);
    key += '_';
  }
  key += runtime::formatFloat(originX);
  key += '_';
  key += runtime::formatFloat(originY);
  return key;
}

bool TileSheetData::containsSpriteSheetFrames(int32_t width, int32_t height, int32_t startX, int32_t startY,
                                              int32_t endX, int32_t endY, int32_t xSpacing, int32_t ySpacing,
                                              double originX, double originY) {
  return vxSpriteFrames && vxSpriteFrames->count(getKeyForSpriteSheetFrames(width, height, startX, startY, endX, endY,
                                                                            xSpacing, ySpacing, originX, originY)) > 0;
}

Ref<VxFrame> TileSheetData::addSpriteSheetFrame(const Rectangle& rect, const Point& point) {
  std::string key = getSpriteSheetFrameKey(rect, point);
  // Grids that cover different areas can contain the same cell with the same point; they then
  // share this frame and its tile id.
  if (Ref<VxFrame> existing = getFrame(key)) return existing;

  auto frame = runtime::make<VxFrame>(self<TileSheetData>());
  frame->tileID = tileSheet->addTileRectID(rect, point);
  frame->name = key;
  frame->frame = rect;
  frame->trimmed = false;
  frame->sourceSize->set(rect.width, rect.height);
  frame->offset->set(0, 0);
  // The caller's point places the tile; the frame's own centre is always the
  // middle of the cell.
  frame->center->set(0.5 * rect.width, 0.5 * rect.height);
  storeFrame(key, frame);
  return frame;
}

bool TileSheetData::containsFrame(const std::string& key) { return vxFrames && vxFrames->count(key) > 0; }

// Registers a tile without making a frame, so the result appears in neither the name map nor the
// lists.
int32_t TileSheetData::addTileRect(const Rectangle& rect, std::optional<Point> point) {
  return tileSheet->addTileRectID(rect, point);
}

// Each step tests for null first, so a second call finds nothing left to do. Collections are
// destroyed before the frames they were filled with, and the frames are reached through the list,
// which holds each stored frame once.
void TileSheetData::destroy() {
  bitmap = nullptr;
  if (tileSheet) tileSheet->destroy();
  tileSheet = nullptr;
  if (vxSpriteFrames) {
    for (auto& [key, collection] : *vxSpriteFrames)
      if (collection) collection->destroy();
  }
  vxSpriteFrames = nullptr;
  if (framesArr) {
    // The local handle keeps the frame alive while its destroy runs.
    for (std::size_t i = 0; i < framesArr->size(); ++i)
      if (Ref<VxFrame> frame = (*framesArr)[i]) frame->destroy();
  }
  vxFrames = nullptr;
  frameNames = nullptr;
  framesArr = nullptr;
}

// The new sheet takes over the old one's records, which destroys the old sheet, and the tile ids
// held by existing frames keep their meaning. After destroy there is no old sheet, so the new one
// starts empty.
void TileSheetData::onContext(const Ref<platform::display::BitmapData>& bitmap_) {
  bitmap = bitmap_;
  auto sheet = runtime::make<TileSheetExt>(bitmap);
  if (tileSheet) sheet->rebuildFromOld(tileSheet);
  tileSheet = sheet;
}

Ref<VxSpriteFrames> TileSheetData::getTexturePackerFrames(const Ref<util::loaders::TexturePackerData>& data,
                                                          int32_t startX, int32_t startY) {
  // The asset name alone is the key; startX and startY take no part in it.
  auto found = vxSpriteFrames->find(data->assetName);
  if (found != vxSpriteFrames->end()) return found->second;

  // Parsing happens only on a miss. If it yields no frame list, an empty collection is stored and
  // later calls return that one.
  data->parseData();
  auto collection = runtime::make<VxSpriteFrames>(data->assetName);
  if (data->frames) {
    for (std::size_t i = 0; i < data->frames->size(); ++i)
      collection->addFrame(addTexturePackerFrame((*data->frames)[i], startX, startY));
  }
  (*vxSpriteFrames)[data->assetName] = collection;
  return collection;
}

Ref<VxFrame> TileSheetData::addTexturePackerFrame(const Ref<util::loaders::TextureAtlasFrame>& frameData, int32_t,
                                                  int32_t) {
  // The first frame stored under a name wins: a later description with that name gets the existing
  // frame, and its own rectangle is not read.
  if (Ref<VxFrame> existing = getFrame(frameData->name)) return existing;

  Ref<VxFrame> frame = frameData->rotated ? runtime::make<frames::VxRotatedFrame>(self<TileSheetData>())
                                          : runtime::make<VxFrame>(self<TileSheetData>());
  frame->trimmed = frameData->trimmed;
  frame->name = frameData->name;
  if (frameData->sourceSize) frame->sourceSize->set(frameData->sourceSize->x, frameData->sourceSize->y);
  if (frameData->offset) frame->offset->set(frameData->offset->x, frameData->offset->y);
  frame->center->set(0, 0);
  frame->frame = frameData->frame;

  // The frame data must carry a rectangle, since it is dereferenced here without a test.
  const Rectangle& rect = *frame->frame;
  // For a stored rectangle 40 wide and 20 high with offset (3, 5), the centre is (20 + 3, 10 + 5)
  // = (23, 15) upright and (10 + 3, 20 + 5) = (13, 25) rotated.
  double offsetX = frame->offset->x;
  double offsetY = frame->offset->y;
  // A rotated frame shows its stored height across and its stored width down.
  if (frameData->rotated)
    frame->center->set(0.5 * rect.height + offsetX, 0.5 * rect.width + offsetY);
  else
    frame->center->set(0.5 * rect.width + offsetX, 0.5 * rect.height + offsetY);
  frame->additionalAngle = frameData->additionalAngle;
  // The tile's point is the middle of the rectangle as it lies in the bitmap, so neither the
  // offset nor the rotation enters here.
  frame->tileID = tileSheet->addTileRectID(rect, Point{0.5 * rect.width, 0.5 * rect.height});

  storeFrame(frame->name, frame);
  return frame;
}

void TileSheetData::destroyFrameBitmapDatas() {
  if (!framesArr) return;
  for (std::size_t i = 0; i < framesArr->size(); ++i)
    if (Ref<VxFrame> frame = (*framesArr)[i]) frame->destroyBitmapDatas();
}

// Both callers have checked that the key is absent. Storing a key twice would replace the map
// entry but leave two entries in each list. The lists grow together, so frameNames[i] is the key
// of framesArr[i].
void TileSheetData::storeFrame(const std::string& key, const Ref<VxFrame>& frame) {
  (*vxFrames)[key] = frame;
  frameNames->push_back(key);
  framesArr->push_back(frame);
}

}  // namespace vorn::system::layer
