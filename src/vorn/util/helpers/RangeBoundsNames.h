#pragma once
// The members by name of a range of bounds.

#include "runtime/Reflect.h"
#include "vorn/util/helpers/RangeBounds.h"

namespace vorn::util::helpers {

template <class T>
const runtime::ClassInfo& RangeBounds<T>::staticClass() {
  using runtime::CallArgs;
  using runtime::Dynamic;
  static const runtime::ClassInfo info(
      "vorn.util.helpers.RangeBounds", &runtime::Object::staticClass(), [](runtime::ClassInfo& c) {
        runtime::ClassBuilder<RangeBounds>(c)
            .var("start", &RangeBounds::start)  // a value that is not a Bounds stores null
            .var("end", &RangeBounds::end)
            .method("set",
                    [](RangeBounds& r, const CallArgs& a) {
                      return Dynamic(r.set(detail::arg<T>(a, 0), detail::optArg<T>(a, 1), detail::optArg<T>(a, 2),
                                           detail::optArg<T>(a, 3)));
                    })
            .method("toString", &RangeBounds::toString)
            .staticMethod("equal", [](const CallArgs& a) {
              return Dynamic(equal(a.obj<RangeBounds>(0), a.obj<RangeBounds>(1)));
            });
      });
  return info;
}

}  // namespace vorn::util::helpers
