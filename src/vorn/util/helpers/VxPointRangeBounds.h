#pragma once
// The start and end intervals of a two-dimensional launch value, x and y drawn
// separately. Owns its two intervals and their four points, which come from
// the point pool and go back to it in destroy.

#include <optional>
#include <string>

#include "runtime/Object.h"
#include "vorn/math/VxPoint.h"
#include "vorn/util/IVxDestroyable.h"
#include "vorn/util/helpers/Bounds.h"

namespace vorn::util::helpers {

class VxPointRangeBounds : public runtime::Object, public IVxDestroyable {
  VORN_CLASS()
 public:
  using PointBounds = Bounds<runtime::Ref<math::VxPoint>>;
  using Coordinate = std::optional<double>;

  runtime::Ref<PointBounds> start;
  runtime::Ref<PointBounds> end;

  // A missing coordinate copies one already written (see set).
  void init(double startMinX, Coordinate startMinY = std::nullopt, Coordinate startMaxX = std::nullopt,
            Coordinate startMaxY = std::nullopt, Coordinate endMinX = std::nullopt, Coordinate endMinY = std::nullopt,
            Coordinate endMaxX = std::nullopt, Coordinate endMaxY = std::nullopt);

  // Writes through the points' setters: start.min, start.max, end.min, then
  // end.max, x before y. A missing start.min y, start.max or end.min
  // coordinate copies that of start.min; a missing end.max one that of end.min.
  virtual runtime::Ref<VxPointRangeBounds> set(double startMinX, Coordinate startMinY = std::nullopt,
                                               Coordinate startMaxX = std::nullopt,
                                               Coordinate startMaxY = std::nullopt, Coordinate endMinX = std::nullopt,
                                               Coordinate endMinY = std::nullopt, Coordinate endMaxX = std::nullopt,
                                               Coordinate endMaxY = std::nullopt);

  std::string toString() const override;

  // Gives the four points back to the pool; set, toString and equal need
  // points, so a destroyed holder is done with.
  void destroy() override;

  // The eight coordinates pairwise, whatever the points.
  static bool equal(const runtime::Ref<VxPointRangeBounds>& a, const runtime::Ref<VxPointRangeBounds>& b);
};

}  // namespace vorn::util::helpers
