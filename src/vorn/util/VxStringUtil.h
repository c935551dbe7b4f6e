#pragma once
// Static text operations. For now only the debug string through which engine
// objects print their fields.

#include <string>
#include <vector>

#include "runtime/Ref.h"
#include "vorn/util/LabelValuePair.h"

namespace runtime {
class ClassInfo;
}

namespace vorn::util {

class VxStringUtil {
 public:
  VxStringUtil() = delete;

  // "(label: value | label: value)", numbers rounded to the debugger's
  // precision; every pair goes back to its pool.
  static std::string getDebugString(const std::vector<runtime::Ref<LabelValuePair>>& pairs);

  static const runtime::ClassInfo& staticClass();
  // Registers the class for lookup by name.
  static void staticInit();
};

}  // namespace vorn::util
