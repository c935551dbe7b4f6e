#include "vorn/util/IVxSignal.h"

#include "runtime/Reflect.h"

namespace vorn::util {

using runtime::CallArgs;
using runtime::Dynamic;

const runtime::ClassInfo& ivxSignalClass() {
  static const runtime::ClassInfo info("vorn.util.IVxSignal", &runtime::Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<IVxSignalValues>(c)
        .method("add", [](IVxSignalValues& s, const CallArgs& a) { s.addValue(a[0]); return Dynamic(); })
        .method("addOnce", [](IVxSignalValues& s, const CallArgs& a) { s.addOnceValue(a[0]); return Dynamic(); })
        .method("remove", [](IVxSignalValues& s, const CallArgs& a) { s.removeValue(a[0]); return Dynamic(); })
        .method("removeAll", &IVxSignalValues::removeAll)
        .method("has", [](IVxSignalValues& s, const CallArgs& a) { return Dynamic(s.hasValue(a[0])); });
  });
  return info;
}

}  // namespace vorn::util
