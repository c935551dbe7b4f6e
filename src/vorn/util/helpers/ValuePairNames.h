#pragma once
// The members by name of a value pair (Bounds, Range).

#include "runtime/Reflect.h"
#include "vorn/util/helpers/ValuePair.h"

namespace vorn::util::helpers::detail {

template <class H, class T>
void ValuePair<H, T>::describe(runtime::ClassInfo& c) {
  runtime::ClassBuilder<H>(c)
      .var(H::firstName, H::first)
      .var(H::secondName, H::second)
      .method(VORN_METHOD(H, set))
      .method(VORN_METHOD(H, toString))
      .method(VORN_METHOD(H, equal));
}

}  // namespace vorn::util::helpers::detail
