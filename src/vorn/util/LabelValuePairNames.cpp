#include "vorn/util/LabelValuePair.h"

#include <utility>

#include "runtime/Reflect.h"

namespace vorn::util {

using runtime::Dynamic;
using runtime::Ref;

const runtime::ClassInfo& LabelValuePair::staticClass() {
  using runtime::CallArgs;
  static const runtime::ClassInfo info("vorn.util.LabelValuePair", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<LabelValuePair>(c)
        .var("label", &LabelValuePair::label)
        .var("value", &LabelValuePair::value)
        .staticVar("_pool", &LabelValuePair::_pool)
        .method("create",
                [](LabelValuePair& p, const CallArgs& a) { return Dynamic(p.create(a.str(0), a[1])); })
        .method("put", &LabelValuePair::put)
        .method("destroy", &LabelValuePair::destroy)
        .staticMethod("weak", [](const CallArgs& a) { return Dynamic(weak(a.str(0), a[1])); })
        .creatable();
  });
  return info;
}

}  // namespace vorn::util
