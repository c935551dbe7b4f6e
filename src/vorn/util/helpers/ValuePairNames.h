#pragma once
// The members by name of a value pair (Bounds, Range).

#include "runtime/Reflect.h"
#include "vorn/util/helpers/ValuePair.h"

namespace vorn::util::helpers::detail {

template <class H, class T>
void ValuePair<H, T>::describe(runtime::ClassInfo& c) {
  using runtime::CallArgs;
  using runtime::Dynamic;
  runtime::ClassBuilder<H>(c)
      .var(H::firstName, H::first)
      .var(H::secondName, H::second)
      .method("set", [](H& h, const CallArgs& a) { return Dynamic(h.set(arg<T>(a, 0), optArg<T>(a, 1))); })
      .method("toString", [](H& h, const CallArgs&) { return Dynamic(h.toString()); })
      .staticMethod("equal", [](const CallArgs& a) { return Dynamic(equal(a.obj<H>(0), a.obj<H>(1))); });
}

}  // namespace vorn::util::helpers::detail
