/*
 * Fills, prints, compares and releases the four pooled points of two intervals. init makes the
 * intervals and passes the coordinates on to set, which writes them in an order that lets a
 * missing value copy one already written. toString and equal read the same points, so destroy has
 * to come last.
 */
#include "vorn/util/helpers/VxPointRangeBounds.h"

#include "vorn/util/VxDestroyUtil.h"

namespace vorn::util::helpers {

using math::VxPoint;
using runtime::Ref;

void VxPointRangeBounds::init(double startMinX, Coordinate startMinY, Coordinate startMaxX, Coordinate startMaxY,
                              Coordinate endMinX, Coordinate endMinY, Coordinate endMaxX, Coordinate endMaxY) {
  // Each interval takes two points of its own: given one argument, min and max would refer to the
  // same point and writing max would overwrite min.
  start = runtime::make<PointBounds>(VxPoint::get(), VxPoint::get());
  end = runtime::make<PointBounds>(VxPoint::get(), VxPoint::get());
  set(startMinX, startMinY, startMaxX, startMaxY, endMinX, endMinY, endMaxX, endMaxY);
}

Ref<VxPointRangeBounds> VxPointRangeBounds::set(double startMinX, Coordinate startMinY, Coordinate startMaxX,
                                                Coordinate startMaxY, Coordinate endMinX, Coordinate endMinY,
                                                Coordinate endMaxX, Coordinate endMaxY) {
  VxPoint& sMin = *start->min;
  VxPoint& sMax = *start->max;
  VxPoint& eMin = *end->min;
  VxPoint& eMax = *end->max;
  // With only 1, 2, 5 given, start runs from (1, 2) to (5, 2) and end is (1, 2) at both limits,
  // since end.max follows end.min and not start.max.
  sMin.set_x(startMinX);
  sMin.set_y(startMinY.value_or(sMin.x));
  sMax.set_x(startMaxX.value_or(sMin.x));
  sMax.set_y(startMaxY.value_or(sMin.y));
  eMin.set_x(endMinX.value_or(sMin.x));
  eMin.set_y(endMinY.value_or(sMin.y));
  eMax.set_x(endMaxX.value_or(eMin.x));
  eMax.set_y(endMaxY.value_or(eMin.y));
  return self<VxPointRangeBounds>();
}

std::string VxPointRangeBounds::toString() const {
  return detail::debugText({{"start.min.x", start->min->x},
                            {"start.min.y", start->min->y},
                            {"start.max.x", start->max->x},
                            {"start.max.y", start->max->y},
                            {"end.min.x", end->min->x},
                            {"end.min.y", end->min->y},
                            {"end.max.x", end->max->x},
                            {"end.max.y", end->max->y}});
}

void VxPointRangeBounds::destroy() {
  start->min = VxDestroyUtil::put(start->min);
  start->max = VxDestroyUtil::put(start->max);
  end->min = VxDestroyUtil::put(end->min);
  end->max = VxDestroyUtil::put(end->max);
}

bool VxPointRangeBounds::equal(const Ref<VxPointRangeBounds>& a, const Ref<VxPointRangeBounds>& b) {
  const PointBounds* pairs[2][2] = {{a->start.get(), b->start.get()}, {a->end.get(), b->end.get()}};
  for (const auto& pair : pairs) {
    // Index 0 is the side of a, index 1 that of b. The comparison is exact, without a tolerance.
    const VxPoint* ends[2][2] = {{pair[0]->min.get(), pair[1]->min.get()}, {pair[0]->max.get(), pair[1]->max.get()}};
    for (const auto& p : ends)
      if (p[0]->x != p[1]->x || p[0]->y != p[1]->y) return false;
  }
  return true;
}

}  // namespace vorn::util::helpers
