/*
 * Builds and caches the untrimmed picture of a frame from its registry's bitmap. The registry
 * link, points and rectangle feed paintOnBitmap, getBitmap keeps its result, and the three
 * mirrored getters draw from that cached picture. Cached pictures stay as they are until
 * destroyBitmapDatas, so later changes to offset or sourceSize don't show before then. Painting
 * needs the points set by init; after destroy they are null.
 */
#include "vorn/system/layer/frames/VxFrame.h"

#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/system/layer/TileSheetData.h"
#include "vorn/util/GeomRecord.h"

namespace vorn::system::layer::frames {

using platform::display::BitmapData;
using runtime::Ref;

void VxFrame::init(const Ref<TileSheetData>& tileSheet) {
  tileID = -1;
  trimmed = false;
  _tileSheet = tileSheet;
  additionalAngle = 0;
  sourceSize = math::VxPoint::get(0, 0);
  offset = math::VxPoint::get(0, 0);
  center = math::VxPoint::get(0, 0);
  // Copies the shared value as it is now, so VxFrameType::staticInit has to run before frames are
  // initialised.
  type = VxFrameType::REGULAR;
}

VxFrame::Bitmap VxFrame::sourceBitmap() const {
  Ref<TileSheetData> registry = _tileSheet.lock();
  return registry ? registry->bitmap : nullptr;
}

VxFrame::Bitmap VxFrame::prepareTarget(Bitmap bitmap) const {
  int32_t width = runtime::toInt(sourceSize->x);
  int32_t height = runtime::toInt(sourceSize->y);
  if (bitmap) {
    if (bitmap->get_width() == sourceSize->x && bitmap->get_height() == sourceSize->y) {
      // Always cleared: painting blends, so a reused bitmap would keep the
      // previous picture wherever this one is transparent.
      RECT.setTo(0, 0, width, height);
      bitmap->fillRect(RECT, 0);
      return bitmap;
    }
    bitmap->dispose();
  }
  return runtime::make<BitmapData>(width, height, true, 0);
}

VxFrame::Bitmap VxFrame::paintOnBitmap(Bitmap bitmap) {
  Bitmap result = prepareTarget(std::move(bitmap));
  Bitmap source = sourceBitmap();
  // Without a registry, bitmap or rectangle the result stays fully transparent at the source size.
  if (source && frame) {
    POINT.setTo(offset->x, offset->y);
    result->copyPixels(source, *frame, POINT, nullptr, std::nullopt, true);
  }
  return result;
}

VxFrame::Bitmap VxFrame::getBitmap() {
  // The virtual call lets a subclass paint differently while caching and mirroring stay here.
  if (!_bitmapData) _bitmapData = paintOnBitmap();
  return _bitmapData;
}

VxFrame::Bitmap VxFrame::mirrored(Bitmap& cache, double scaleX, double scaleY) {
  if (cache) return cache;
  Bitmap plain = getBitmap();
  int32_t width = runtime::toInt(sourceSize->x);
  int32_t height = runtime::toInt(sourceSize->y);
  MATRIX.identity();
  MATRIX.scale(scaleX, scaleY);
  // A negative scale flips the picture to the far side of the origin; the shift brings it back. At
  // width 32, x = 0 lands on 32 and x = 32 on 0.
  MATRIX.translate(scaleX < 0 ? width : 0, scaleY < 0 ? height : 0);
  cache = runtime::make<BitmapData>(width, height, true, 0);
  cache->draw(plain, MATRIX, std::nullopt, std::nullopt, std::nullopt, true);
  return cache;
}

VxFrame::Bitmap VxFrame::getHReversedBitmap() { return mirrored(_hReversedBitmapData, -1, 1); }

VxFrame::Bitmap VxFrame::getVReversedBitmap() { return mirrored(_vReversedBitmapData, 1, -1); }

VxFrame::Bitmap VxFrame::getHVReversedBitmap() { return mirrored(_hvReversedBitmapData, -1, -1); }

void VxFrame::destroy() {
  name.clear();
  frame.reset();
  _tileSheet.reset();
  // The null checks keep a second destroy from returning the points twice.
  if (sourceSize) sourceSize->put();
  if (offset) offset->put();
  if (center) center->put();
  sourceSize = nullptr;
  offset = nullptr;
  center = nullptr;
  destroyBitmapDatas();
}

void VxFrame::destroyBitmapDatas() {
  for (Bitmap* cache : {&_bitmapData, &_hReversedBitmapData, &_vReversedBitmapData, &_hvReversedBitmapData}) {
    if (*cache) (*cache)->dispose();
    *cache = nullptr;
  }
}

void VxFrame::staticInit() {
  staticClass();
  POINT = platform::geom::Point{};
  MATRIX = platform::geom::Matrix{};
  RECT = platform::geom::Rectangle{};
}

}  // namespace vorn::system::layer::frames
