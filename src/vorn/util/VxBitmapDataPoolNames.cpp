#include "vorn/util/VxBitmapDataPool.h"

#include "runtime/Reflect.h"
#include "vorn/util/GeomRecord.h"

namespace vorn::util {

using runtime::Dynamic;
using runtime::Ref;

const runtime::ClassInfo& VxBitmapDataPool::staticClass() {
  using runtime::CallArgs;
  static const runtime::ClassInfo info("vorn.util.VxBitmapDataPool", nullptr, [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<runtime::Object>(c)
        .staticProp(
            "maxLength", [] { return Dynamic(maxLength); }, [](const Dynamic& v) { maxLength = v.asInt(); },
            [](const Dynamic& v) { set_maxLength(v.asInt()); })
        .staticVar("length", &length)
        .staticVar("_head", &_head)
        .staticVar("_tail", &_tail)
        .staticProp("_rect", [] { return geomrecord::toRecord(_rect); })
        .staticMethod("get",
                      [](const CallArgs& a) {
                        const std::optional<uint32_t> fill =
                            a.has(3) ? std::optional<uint32_t>(static_cast<uint32_t>(a.integer(3))) : std::nullopt;
                        return Dynamic(get(a.integer(0), a.integer(1), a.boolean(2, true), fill, a.boolean(4)));
                      })
        .staticMethod("put", [](const CallArgs& a) { put(a.obj<BitmapData>(0)); return Dynamic(); })
        .staticMethod("clear", [](const CallArgs&) { clear(); return Dynamic(); })
        .staticMethod("set_maxLength", [](const CallArgs& a) { return Dynamic(set_maxLength(a.integer(0))); });
  });
  return info;
}

}  // namespace vorn::util
