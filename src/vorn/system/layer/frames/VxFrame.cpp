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
  if (source && frame) {
    POINT.setTo(offset->x, offset->y);
    result->copyPixels(source, *frame, POINT, nullptr, std::nullopt, true);
  }
  return result;
}

VxFrame::Bitmap VxFrame::getBitmap() {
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

const runtime::ClassInfo& VxFrame::staticClass() {
  static const runtime::ClassInfo info(
      "vorn.system.layer.frames.VxFrame", &Object::staticClass(), [](runtime::ClassInfo& c) {
        namespace geomrecord = util::geomrecord;
        runtime::ClassBuilder<VxFrame>(c)
            // The shared scratch values, as records; a write of a record sets them.
            .staticProp(
                "POINT", [] { return geomrecord::toRecord(POINT); },
                [](const runtime::Dynamic& v) { POINT = geomrecord::pointFrom(v).value_or(POINT); })
            .staticProp(
                "MATRIX", [] { return geomrecord::toRecord(MATRIX); },
                [](const runtime::Dynamic& v) { MATRIX = geomrecord::matrixFrom(v).value_or(MATRIX); })
            .staticProp(
                "RECT", [] { return geomrecord::toRecord(RECT); },
                [](const runtime::Dynamic& v) { RECT = geomrecord::rectFrom(v).value_or(RECT); })
            .var("name", &VxFrame::name)
            .accessors("frame",
                       [](VxFrame& f) {
                         if (!f.frame) return runtime::Dynamic();
                         auto rect = runtime::make<runtime::Record>();
                         rect->set("x", f.frame->x);
                         rect->set("y", f.frame->y);
                         rect->set("width", f.frame->width);
                         rect->set("height", f.frame->height);
                         return runtime::Dynamic(rect);
                       })
            .var("trimmed", &VxFrame::trimmed)
            .var("tileID", &VxFrame::tileID)
            .var("additionalAngle", &VxFrame::additionalAngle)
            .var("sourceSize", &VxFrame::sourceSize)
            .var("offset", &VxFrame::offset)
            .var("center", &VxFrame::center)
            .var("type", &VxFrame::type)
            .var("_bitmapData", &VxFrame::_bitmapData)
            .var("_hReversedBitmapData", &VxFrame::_hReversedBitmapData)
            .var("_vReversedBitmapData", &VxFrame::_vReversedBitmapData)
            .var("_hvReversedBitmapData", &VxFrame::_hvReversedBitmapData)
            .accessors("_tileSheet", [](VxFrame& f) { return f._tileSheet.lock(); })
            .method("paintOnBitmap",
                    [](VxFrame& f, const runtime::CallArgs& a) {
                      return runtime::Dynamic(f.paintOnBitmap(a.obj<BitmapData>(0)));
                    })
            .method("getBitmap", &VxFrame::getBitmap)
            .method("getHReversedBitmap", &VxFrame::getHReversedBitmap)
            .method("getVReversedBitmap", &VxFrame::getVReversedBitmap)
            .method("getHVReversedBitmap", &VxFrame::getHVReversedBitmap)
            .method("destroy", &VxFrame::destroy)
            .method("destroyBitmapDatas", &VxFrame::destroyBitmapDatas);
      });
  return info;
}

}  // namespace vorn::system::layer::frames
