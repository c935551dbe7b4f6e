#pragma once
// Loader information of the root display object. There is no loader in this
// program, so the object has no readable fields; it exists because the
// application entry hands one to Lib::current().

#include "platform/Ref.h"
#include "runtime/Object.h"

namespace platform::display {

class LoaderInfo : public runtime::Object {
 public:
  void init() {}

  // `loader` must be null (nothing is ever loaded).
  static Ref<LoaderInfo> create(const Ref<runtime::Object>& loader = nullptr);
};

}  // namespace platform::display
