#include "vorn/util/VxCollision.h"

#include <cmath>

#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/VxSprite.h"
#include "vorn/math/VxMath.h"
#include "vorn/math/VxRect.h"
#include "vorn/group/VxTypedGroup.h"
#include "vorn/tile/VxTileblock.h"
#include "vorn/util/GeomRecord.h"
#include "vorn/util/VxBitmapDataPool.h"

namespace vorn::util {

using platform::display::BitmapData;
using platform::geom::Matrix;
using platform::geom::Point;
using platform::geom::Rectangle;
using runtime::Dynamic;
using runtime::Ref;
using runtime::toInt;

const runtime::ClassInfo& VxCollision::staticClass() {
  using runtime::CallArgs;
  static const runtime::ClassInfo info("vorn.util.VxCollision", nullptr, [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<runtime::Object> b(c);
    // The scratch values read as records and are replaced from records.
    const std::pair<const char*, Point*> points[] = {
        {"pointA", &pointA}, {"pointB", &pointB}, {"centerA", &centerA}, {"centerB", &centerB}};
    for (const auto& entry : points) {
      Point* point = entry.second;
      b.staticProp(entry.first, [point] { return geomrecord::toRecord(*point); },
                   [point](const Dynamic& v) { *point = geomrecord::pointFrom(v).value_or(*point); });
    }
    const std::pair<const char*, Matrix*> matrices[] = {
        {"matrixA", &matrixA}, {"matrixB", &matrixB}, {"testMatrix", &testMatrix}};
    for (const auto& entry : matrices) {
      Matrix* matrix = entry.second;
      b.staticProp(entry.first, [matrix] { return geomrecord::toRecord(*matrix); },
                   [matrix](const Dynamic& v) { *matrix = geomrecord::matrixFrom(v).value_or(*matrix); });
    }
    const std::pair<const char*, Rectangle*> rects[] = {{"boundsA", &boundsA}, {"boundsB", &boundsB}};
    for (const auto& entry : rects) {
      Rectangle* rect = entry.second;
      b.staticProp(entry.first, [rect] { return geomrecord::toRecord(*rect); },
                   [rect](const Dynamic& v) { *rect = geomrecord::rectFrom(v).value_or(*rect); });
    }
    b.staticMethod("pixelPerfectCheck",
                   [](const CallArgs& a) {
                     return Dynamic(pixelPerfectCheck(a.require<VxSprite>(0), a.require<VxSprite>(1),
                                                      a.integer(2, 1), a.obj<VxCamera>(3)));
                   })
        .staticMethod("pixelPerfectPointCheck",
                      [](const CallArgs& a) {
                        return Dynamic(pixelPerfectPointCheck(a.integer(0), a.integer(1), a.require<VxSprite>(2),
                                                              a.integer(3, 1)));
                      })
        .staticMethod("createCameraWall", [](const CallArgs& a) {
          return Dynamic(createCameraWall(a.require<VxCamera>(0), a.boolean(1, true), a.integer(2), a.boolean(3)));
        });
  });
  return info;
}

}  // namespace vorn::util
