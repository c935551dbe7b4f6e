#pragma once
// Base of the filter values that text fields accept and store; no kind is drawn.

#include "platform/Ref.h"
#include "runtime/Object.h"

namespace platform::display {

class BitmapFilter : public runtime::Object {
 public:
  virtual Ref<BitmapFilter> clone() const { return make<BitmapFilter>(); }
};

}  // namespace platform::display
