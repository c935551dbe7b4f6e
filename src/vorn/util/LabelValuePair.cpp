/*
 * Hands out pooled label and value pairs: weak takes one from the pool and fills it, put gives it
 * back.
 */
#include "vorn/util/LabelValuePair.h"

#include <utility>

namespace vorn::util {

using runtime::Dynamic;
using runtime::Ref;

Ref<LabelValuePair> LabelValuePair::weak(std::string label, Dynamic value) {
  return _pool->get()->create(std::move(label), std::move(value));
}

Ref<LabelValuePair> LabelValuePair::create(std::string label, Dynamic value) {
  this->label = std::move(label);
  this->value = std::move(value);
  return self<LabelValuePair>();
}

void LabelValuePair::put() { _pool->put(self<LabelValuePair>()); }

void LabelValuePair::destroy() {
  label.clear();
  // Dropping the value keeps a pooled pair from holding on to it.
  value = nullptr;
}

// weak and put need the pool made here.
void LabelValuePair::staticInit() {
  _pool = runtime::make<VxPool<LabelValuePair>>(&staticClass());
}

}  // namespace vorn::util
