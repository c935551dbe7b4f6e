#include "vorn/util/VxPathManager.h"

#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/system/frontEnds/SignalFrontEnd.h"
#include "vorn/util/VxArrayUtil.h"
#include "vorn/util/VxPath.h"

namespace vorn::util {

using runtime::Ref;

const runtime::ClassInfo& VxPathManager::staticClass() {
  static const runtime::ClassInfo info(
      "vorn.util.VxPathManager", &VxBasic::staticClass(), [](runtime::ClassInfo& c) {
        runtime::ClassBuilder<VxPathManager>(c)
            .accessors("_paths",
                       [](VxPathManager& m) { return m._paths ? runtime::toDynamic(*m._paths) : runtime::Dynamic(); })
            .method("destroy", &VxPathManager::destroy)
            .method("update", &VxPathManager::update)
            .method("add",
                    [](VxPathManager& m, const runtime::CallArgs& a) {
                      m.add(a.require<VxPath>(0));
                      return runtime::Dynamic();
                    })
            .method("remove",
                    [](VxPathManager& m, const runtime::CallArgs& a) {
                      m.remove(a.obj<VxPath>(0));
                      return runtime::Dynamic();
                    })
            .method("clear", &VxPathManager::clear)
            .creatable();
      });
  return info;
}

}  // namespace vorn::util
