#pragma once
// Base of the engine's enumerations whose values are shared objects compared by
// identity: each value knows its declaration index and name, and prints as
// "<Class>.<NAME>".

#include <cstdint>
#include <string>

#include "runtime/Object.h"

namespace vorn::util {

class VxEnumValue : public runtime::Object {
  VORN_CLASS()
 public:
  int32_t index = 0;  // declaration order
  std::string name;

  void init(int32_t index, const std::string& name);
  std::string toString() const override;
};

}  // namespace vorn::util
