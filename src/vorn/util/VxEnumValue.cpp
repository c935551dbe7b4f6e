/*
 * Stores the index and name given to init and builds the printed form from the reflected class
 * name.
 */
#include "vorn/util/VxEnumValue.h"

#include "runtime/Reflect.h"

namespace vorn::util {

void VxEnumValue::init(int32_t index_, const std::string& name_) {
  index = index_;
  name = name_;
}

std::string VxEnumValue::toString() const { return classInfo().shortName() + "." + name; }

}  // namespace vorn::util
