/*
 * Registers the pair's fields, its static pool and its methods for access by name; the
 * function-local static makes the table on the first call and returns the same one afterwards.
 */
#include "vorn/util/LabelValuePair.h"

#include "runtime/Reflect.h"

namespace vorn::util {

const runtime::ClassInfo& LabelValuePair::staticClass() {
  static const runtime::ClassInfo info("vorn.util.LabelValuePair", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<LabelValuePair>(c)
        .var("label", &LabelValuePair::label)
        .var("value", &LabelValuePair::value)
        .staticVar("_pool", &LabelValuePair::_pool)
        .method(VORN_METHOD(LabelValuePair, create))
        .method(VORN_METHOD(LabelValuePair, put))
        .method(VORN_METHOD(LabelValuePair, destroy))
        .method(VORN_METHOD(LabelValuePair, weak))
        .creatable(VORN_INIT(LabelValuePair));
  });
  return info;
}

}  // namespace vorn::util
