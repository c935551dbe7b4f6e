#include "vorn/system/frontEnds/WatchFrontEnd.h"

#include "runtime/Reflect.h"

namespace vorn::system::frontEnds {

using runtime::CallArgs;
using runtime::Dynamic;

void WatchFrontEnd::add(const Dynamic&, const std::string&, const std::string&) {}
void WatchFrontEnd::remove(const Dynamic&, const std::string&) {}
void WatchFrontEnd::addQuick(const std::string&, const Dynamic&) {}
void WatchFrontEnd::removeQuick(const std::string&) {}
void WatchFrontEnd::addMouse() {}
void WatchFrontEnd::removeMouse() {}

const runtime::ClassInfo& WatchFrontEnd::staticClass() {
  static const runtime::ClassInfo info("vorn.system.frontEnds.WatchFrontEnd", &Object::staticClass(),
                                       [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<WatchFrontEnd>(c)
        .method("add",
                [](WatchFrontEnd& w, const CallArgs& a) {
                  w.add(a[0], a.str(1), a.str(2));
                  return Dynamic();
                })
        .method("remove",
                [](WatchFrontEnd& w, const CallArgs& a) {
                  w.remove(a[0], a.str(1));
                  return Dynamic();
                })
        .method("addQuick",
                [](WatchFrontEnd& w, const CallArgs& a) {
                  w.addQuick(a.str(0), a[1]);
                  return Dynamic();
                })
        .method("removeQuick",
                [](WatchFrontEnd& w, const CallArgs& a) {
                  w.removeQuick(a.str(0));
                  return Dynamic();
                })
        .method("addMouse", &WatchFrontEnd::addMouse)
        .method("removeMouse", &WatchFrontEnd::removeMouse)
        .creatable();
  });
  return info;
}

}  // namespace vorn::system::frontEnds
