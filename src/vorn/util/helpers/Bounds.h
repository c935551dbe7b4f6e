#pragma once
// An interval from which one value is later drawn at random. The bounds may be
// given in either order; the draw orders them.

#include "runtime/Reflect.h"
#include "vorn/util/helpers/ValuePair.h"

namespace vorn::util::helpers {

template <class T>
class Bounds : public detail::ValuePair<Bounds<T>, T> {
 public:
  T min{};
  T max{};

  static const runtime::ClassInfo& staticClass() {
    static const runtime::ClassInfo info("vorn.util.helpers.Bounds", &runtime::Object::staticClass(),
                                         &Bounds::describe);
    return info;
  }
  const runtime::ClassInfo& classInfo() const override { return staticClass(); }

 private:
  // The two fields and their names, for the shared part alone.
  friend class detail::ValuePair<Bounds<T>, T>;
  static constexpr T Bounds::*first = &Bounds::min;
  static constexpr T Bounds::*second = &Bounds::max;
  static constexpr const char* firstName = "min";
  static constexpr const char* secondName = "max";
};

}  // namespace vorn::util::helpers
