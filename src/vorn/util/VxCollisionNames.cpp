/*
 * Makes the pixel tests, the wall builder and the shared scratch geometry reachable by name. The
 * scratch values are plain C++ objects, so their properties convert to a record on reading and
 * from one on writing. The points, matrices and rectangles are registered in three loops of the
 * same shape, and the functions follow.
 */
#include "vorn/util/VxCollision.h"

#include "runtime/Reflect.h"
#include "vorn/VxCamera.h"
#include "vorn/VxSprite.h"
#include "vorn/group/VxTypedGroup.h"
#include "vorn/util/GeomRecord.h"

namespace vorn::util {

using platform::geom::Matrix;
using platform::geom::Point;
using platform::geom::Rectangle;
using runtime::Dynamic;
using runtime::Ref;

const runtime::ClassInfo& VxCollision::staticClass() {
  static const runtime::ClassInfo info("vorn.util.VxCollision", nullptr, [](runtime::ClassInfo& c) {
    // VxCollision cannot be created, so the builder works on runtime::Object and no parent class
    // is given.
    runtime::ClassBuilder<runtime::Object> b(c);
    // The scratch values read as records and are replaced from records.
    const std::pair<const char*, Point*> points[] = {
        {"pointA", &pointA}, {"pointB", &pointB}, {"centerA", &centerA}, {"centerB", &centerB}};
    for (const auto& entry : points) {
      // The lambdas capture this pointer by value, as the array and its entry are gone when the
      // property is used; the point itself is static and lives on.
      Point* point = entry.second;
      // When pointFrom yields nothing, value_or writes the old point back, so an unusable value
      // changes nothing.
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
    b.method(VORN_METHOD(VxCollision, pixelPerfectCheck), runtime::required(0, 1))
        .method(VORN_METHOD(VxCollision, pixelPerfectPointCheck), runtime::required(2))
        // By name placeOutside, before the thickness, may be left out: it is then true.
        .staticMethod(
            "createCameraWall",
            [](const Ref<VxCamera>& camera, std::optional<bool> placeOutside, int32_t thickness,
               std::optional<bool> adjustWorldBounds = std::nullopt) {
              const bool outside = placeOutside.value_or(true);
              // Leaving adjustWorldBounds out falls back on the C++ default, so that default
              // stands in one place.
              return adjustWorldBounds ? createCameraWall(camera, outside, thickness, *adjustWorldBounds)
                                       : createCameraWall(camera, outside, thickness);
            },
            runtime::required(0));
  });
  return info;
}

}  // namespace vorn::util
