#pragma once
// A pooled label and value, made weak for one debug string, which gives it
// back to the pool.

#include <string>

#include "runtime/Dynamic.h"
#include "runtime/Object.h"
#include "vorn/util/IVxDestroyable.h"
#include "vorn/util/VxPool.h"

namespace vorn::util {

class LabelValuePair : public runtime::Object, public IVxDestroyable {
  VORN_CLASS()
 public:
  std::string label;
  runtime::Dynamic value;

  static inline runtime::Ref<VxPool<LabelValuePair>> _pool;

  // A pair from the pool, for one VxStringUtil::getDebugString call.
  static runtime::Ref<LabelValuePair> weak(std::string label, runtime::Dynamic value);

  virtual runtime::Ref<LabelValuePair> create(std::string label, runtime::Dynamic value);
  // Back to the pool, which skips a pair it already holds.
  virtual void put();
  // Empties the label and drops the value.
  void destroy() override;

  // Makes the pool fresh; part of the bootstrap of statics.
  static void staticInit();
};

}  // namespace vorn::util
