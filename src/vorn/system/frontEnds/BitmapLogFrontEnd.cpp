#include "vorn/system/frontEnds/BitmapLogFrontEnd.h"

#include "platform/display/BitmapData.h"
#include "runtime/Reflect.h"

namespace vorn::system::frontEnds {

using runtime::CallArgs;
using runtime::Dynamic;

void BitmapLogFrontEnd::add(const runtime::Ref<platform::display::BitmapData>&, const std::string&) {}
void BitmapLogFrontEnd::clear() {}
void BitmapLogFrontEnd::clearAt(std::optional<int32_t>) {}
void BitmapLogFrontEnd::viewCache() {}

const runtime::ClassInfo& BitmapLogFrontEnd::staticClass() {
  static const runtime::ClassInfo info("vorn.system.frontEnds.BitmapLogFrontEnd", &Object::staticClass(),
                                       [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<BitmapLogFrontEnd>(c)
        .method("add",
                [](BitmapLogFrontEnd& f, const CallArgs& a) {
                  f.add(a.obj<platform::display::BitmapData>(0), a.str(1));
                  return Dynamic();
                })
        .method("clear", &BitmapLogFrontEnd::clear)
        .method("clearAt",
                [](BitmapLogFrontEnd& f, const CallArgs& a) {
                  f.clearAt(a.has(0) ? std::optional<int32_t>(a.integer(0)) : std::nullopt);
                  return Dynamic();
                })
        .method("viewCache", &BitmapLogFrontEnd::viewCache)
        .creatable();
  });
  return info;
}

}  // namespace vorn::system::frontEnds
