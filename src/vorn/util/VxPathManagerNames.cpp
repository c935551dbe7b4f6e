/*
 * Describes the path manager for use by name: its path list, its methods and how to create one, on
 * top of what VxBasic registers.
 */
#include "vorn/util/VxPathManager.h"

#include "runtime/Reflect.h"
#include "vorn/util/VxPath.h"

namespace vorn::util {

const runtime::ClassInfo& VxPathManager::staticClass() {
  static const runtime::ClassInfo info(
      "vorn.util.VxPathManager", &VxBasic::staticClass(), [](runtime::ClassInfo& c) {
        // The list is given through a getter only, which returns the live list rather than a copy.
        runtime::ClassBuilder<VxPathManager>(c)
            .accessors("_paths", [](VxPathManager& m) { return m._paths; })
            .method(VORN_METHOD(VxPathManager, destroy))
            .method(VORN_METHOD(VxPathManager, update))
            .method(VORN_METHOD(VxPathManager, add), runtime::required(0))
            .method(VORN_METHOD(VxPathManager, remove))
            .method(VORN_METHOD(VxPathManager, clear))
            .creatable(VORN_INIT(VxPathManager));
      });
  return info;
}

}  // namespace vorn::util
