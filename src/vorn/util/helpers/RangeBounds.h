#pragma once
// The intervals from which a particle's start value and end value are drawn.
// Owns both intervals.

#include <optional>
#include <string>

#include "runtime/Dynamic.h"
#include "runtime/Object.h"
#include "runtime/Reflect.h"
#include "vorn/util/helpers/Bounds.h"
#include "vorn/util/helpers/HelperValues.h"

namespace vorn::util::helpers {

template <class T>
class RangeBounds : public runtime::Object {
 public:
  // Absent only after a write by name of something that is not a Bounds.
  runtime::Ref<Bounds<T>> start;
  runtime::Ref<Bounds<T>> end;

  static const runtime::ClassInfo& staticClass();
  const runtime::ClassInfo& classInfo() const override { return staticClass(); }

  // A missing end maximum copies start.max here, but end.min in set.
  void init(T startMin, std::optional<T> startMax = std::nullopt, std::optional<T> endMin = std::nullopt,
            std::optional<T> endMax = std::nullopt) {
    start = runtime::make<Bounds<T>>(startMin, startMax ? *startMax : startMin);
    end = runtime::make<Bounds<T>>(endMin ? *endMin : startMin, endMax ? *endMax : start->max);
  }

  runtime::Ref<RangeBounds> set(T startMin, std::optional<T> startMax = std::nullopt,
                                std::optional<T> endMin = std::nullopt, std::optional<T> endMax = std::nullopt) {
    if (!start) start = runtime::make<Bounds<T>>(startMin);
    if (!end) end = runtime::make<Bounds<T>>(startMin);
    start->min = startMin;
    start->max = startMax ? *startMax : startMin;
    end->min = endMin ? *endMin : startMin;
    end->max = endMax ? *endMax : end->min;
    return self<RangeBounds>();
  }

  std::string toString() const override {
    return detail::debugText({{"start.min", start ? runtime::toDynamic(start->min) : runtime::Dynamic()},
                              {"start.max", start ? runtime::toDynamic(start->max) : runtime::Dynamic()},
                              {"end.min", end ? runtime::toDynamic(end->min) : runtime::Dynamic()},
                              {"end.max", end ? runtime::toDynamic(end->max) : runtime::Dynamic()}});
  }

  static bool equal(const runtime::Ref<RangeBounds>& a, const runtime::Ref<RangeBounds>& b) {
    if (!a || !b) return !a && !b;
    return detail::sameHolder(a->start, b->start) && detail::sameHolder(a->end, b->end);
  }
};

}  // namespace vorn::util::helpers

#include "vorn/util/helpers/RangeBoundsNames.h"
