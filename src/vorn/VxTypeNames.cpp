/*
 * Publishes the kind numbers to the runtime's reflection as static properties.
 */
#include "vorn/VxType.h"

#include "runtime/Reflect.h"

namespace vorn {

const runtime::ClassInfo& VxType::staticClass() {
  using runtime::Dynamic;
  static const runtime::ClassInfo info("vorn.VxType", nullptr, [](runtime::ClassInfo& c) {
    // Built over runtime::Object because VxType can't be instantiated; the null above means it
    // names no base class.
    runtime::ClassBuilder<runtime::Object>(c)
        .staticProp("NONE", [] { return Dynamic(NONE); })
        .staticProp("OBJECT", [] { return Dynamic(OBJECT); })
        .staticProp("GROUP", [] { return Dynamic(GROUP); })
        .staticProp("TILEMAP", [] { return Dynamic(TILEMAP); })
        .staticProp("SPRITEGROUP", [] { return Dynamic(SPRITEGROUP); });
  });
  return info;
}

}  // namespace vorn
