/*
 * Describes VxFrame to the reflection runtime: its shared scratch, fields and public painting and
 * cleanup methods. Geometry crosses this boundary as records with named fields, converted on the
 * way in and out. The description is a function-local static, built on the first call and returned
 * by reference from then on.
 */
#include "vorn/system/layer/frames/VxFrame.h"

#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/system/layer/TileSheetData.h"
#include "vorn/util/GeomRecord.h"

namespace vorn::system::layer::frames {

using platform::display::BitmapData;
using runtime::Ref;

const runtime::ClassInfo& VxFrame::staticClass() {
  static const runtime::ClassInfo info(
      "vorn.system.layer.frames.VxFrame", &Object::staticClass(), [](runtime::ClassInfo& c) {
        namespace geomrecord = util::geomrecord;
        // The names given here are strings looked up at run time, so renaming a C++ member needs
        // its string left alone. For the scratch values, a write that doesn't convert to the right
        // geometry falls back to the current value through value_or, leaving it unchanged.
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
                         // A destroyed frame has no rectangle and reads as an empty Dynamic.
                         if (!f.frame) return runtime::Dynamic();
                         // A new record is filled on each read, so changing its x or width leaves
                         // the frame's own rectangle as it was. No setter is given with this
                         // getter.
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
            .method(VORN_METHOD(VxFrame, paintOnBitmap))
            .method(VORN_METHOD(VxFrame, getBitmap))
            .method(VORN_METHOD(VxFrame, getHReversedBitmap))
            .method(VORN_METHOD(VxFrame, getVReversedBitmap))
            .method(VORN_METHOD(VxFrame, getHVReversedBitmap))
            .method(VORN_METHOD(VxFrame, destroy))
            .method(VORN_METHOD(VxFrame, destroyBitmapDatas));
      });
  return info;
}

}  // namespace vorn::system::layer::frames
