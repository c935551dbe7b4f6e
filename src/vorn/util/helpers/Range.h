#pragma once
// A value at the beginning and at the end of a particle's life. A range of
// points refers to points it does not own.

#include "runtime/Reflect.h"
#include "vorn/util/helpers/ValuePair.h"

namespace vorn::util::helpers {

template <class T>
class Range : public detail::ValuePair<Range<T>, T> {
 public:
  T start{};
  T end{};

  static const runtime::ClassInfo& staticClass() {
    static const runtime::ClassInfo info("vorn.util.helpers.Range", &runtime::Object::staticClass(),
                                         &Range::describe);
    return info;
  }
  const runtime::ClassInfo& classInfo() const override { return staticClass(); }

 private:
  // The two fields and their names, for the shared part alone.
  friend class detail::ValuePair<Range<T>, T>;
  static constexpr T Range::*first = &Range::start;
  static constexpr T Range::*second = &Range::end;
  static constexpr const char* firstName = "start";
  static constexpr const char* secondName = "end";
};

}  // namespace vorn::util::helpers
