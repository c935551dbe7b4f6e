#include "vorn/util/VxPath.h"

#include <algorithm>
#include <cmath>

#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/VxObject.h"
#include "vorn/math/VxPoint.h"
#include "vorn/util/VxDestroyUtil.h"
#include "vorn/util/VxPathManager.h"

namespace vorn::util {

using math::VxPoint;
using runtime::Dynamic;
using runtime::Ref;

const runtime::ClassInfo& VxPath::staticClass() {
  using runtime::CallArgs;
  // A function value by name becomes the end callback.
  static auto completeOf = [](const Dynamic& value) -> Complete {
    Ref<runtime::Function> fn = runtime::castDynamic<Ref<runtime::Function>>(value);
    if (!fn) return nullptr;
    return [fn](const Ref<VxPath>& path) { fn->call({Dynamic(path)}); };
  };
  static auto nodesOf = [](const Dynamic& value) -> Ref<Nodes> {
    if (value.isNull()) return nullptr;
    return std::make_shared<Nodes>(runtime::castDynamic<Nodes>(value));
  };
  static auto nodesValue = [](const Ref<Nodes>& list) { return list ? runtime::toDynamic(*list) : Dynamic(); };
  static const runtime::ClassInfo info("vorn.util.VxPath", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxPath>(c)
        .accessors(
            "nodes", [](VxPath& p) { return nodesValue(p.nodes); },
            [](VxPath& p, const Dynamic& v) { p.nodes = nodesOf(v); })
        .var("object", &VxPath::object)
        .var("speed", &VxPath::speed)
        .var("angle", &VxPath::angle)
        .var("autoCenter", &VxPath::autoCenter)
        .var("active", &VxPath::active)
        .accessors(
            "onComplete",
            [](VxPath& p) {
              if (!p.onComplete) return Dynamic();
              Complete cb = p.onComplete;
              return Dynamic(runtime::make<runtime::Function>([cb](const runtime::DynArray& a) {
                cb(a.empty() ? nullptr : a[0].as<VxPath>());
                return Dynamic();
              }));
            },
            [](VxPath& p, const Dynamic& v) { p.onComplete = completeOf(v); })
        .var("nodeIndex", &VxPath::nodeIndex)
        .var("finished", &VxPath::finished)
        .var("_mode", &VxPath::_mode)
        .var("_inc", &VxPath::_inc)
        .var("_autoRotate", &VxPath::_autoRotate)
        .var("_inManager", &VxPath::_inManager)
        .staticProp("FORWARD", [] { return Dynamic(FORWARD); })
        .staticProp("BACKWARD", [] { return Dynamic(BACKWARD); })
        .staticProp("LOOP_FORWARD", [] { return Dynamic(LOOP_FORWARD); })
        .staticProp("LOOP_BACKWARD", [] { return Dynamic(LOOP_BACKWARD); })
        .staticProp("YOYO", [] { return Dynamic(YOYO); })
        .staticProp("HORIZONTAL_ONLY", [] { return Dynamic(HORIZONTAL_ONLY); })
        .staticProp("VERTICAL_ONLY", [] { return Dynamic(VERTICAL_ONLY); })
        .staticVar("manager", &VxPath::manager)
        .staticVar("_point", &VxPath::_point)
        .method("reset", &VxPath::reset)
        .method("start",
                [](VxPath& p, const CallArgs& a) {
                  return Dynamic(p.start(a.obj<VxObject>(0), nodesOf(a[1]), a.num(2, 100), a.integer(3),
                                         a.boolean(4)));
                })
        .method("restart", &VxPath::restart)
        .method("setNode",
                [](VxPath& p, const CallArgs& a) {
                  p.setNode(a.integer(0));
                  return Dynamic();
                })
        .method("update", &VxPath::update)
        .method("advancePath", [](VxPath& p, const CallArgs& a) { return Dynamic(p.advancePath(a.boolean(0, true))); })
        .method("cancel", &VxPath::cancel)
        .method("destroy", &VxPath::destroy)
        .method("add", [](VxPath& p, const CallArgs& a) { return Dynamic(p.add(a.num(0), a.num(1))); })
        .method("addAt",
                [](VxPath& p, const CallArgs& a) { return Dynamic(p.addAt(a.num(0), a.num(1), a.integer(2))); })
        .method("addPoint",
                [](VxPath& p, const CallArgs& a) {
                  return Dynamic(p.addPoint(a.require<VxPoint>(0), a.boolean(1)));
                })
        .method("addPointAt",
                [](VxPath& p, const CallArgs& a) {
                  return Dynamic(p.addPointAt(a.require<VxPoint>(0), a.integer(1), a.boolean(2)));
                })
        .method("remove", [](VxPath& p, const CallArgs& a) { return Dynamic(p.remove(a.obj<VxPoint>(0))); })
        .method("removeAt", [](VxPath& p, const CallArgs& a) { return Dynamic(p.removeAt(a.integer(0))); })
        .method("head", &VxPath::head)
        .method("tail", &VxPath::tail)
        .creatable();
  });
  return info;
}

}  // namespace vorn::util
