#pragma once
// The members by name of a range of bounds.

#include "runtime/Reflect.h"
#include "vorn/util/helpers/RangeBounds.h"

namespace vorn::util::helpers {

template <class T>
const runtime::ClassInfo& RangeBounds<T>::staticClass() {
  static const runtime::ClassInfo info(
      "vorn.util.helpers.RangeBounds", &runtime::Object::staticClass(), [](runtime::ClassInfo& c) {
        runtime::ClassBuilder<RangeBounds>(c)
            .var("start", &RangeBounds::start)  // a value that is not a Bounds stores null
            .var("end", &RangeBounds::end)
            .method(VORN_METHOD(RangeBounds, set))
            .method(VORN_METHOD(RangeBounds, toString))
            .method(VORN_METHOD(RangeBounds, equal));
      });
  return info;
}

}  // namespace vorn::util::helpers
