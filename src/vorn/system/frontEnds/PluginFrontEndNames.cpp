/*
 * Describes the plugin front end to the runtime's reflection, so that its list and operations can
 * be used by name. Most methods are bound directly; get and removeType take a class, so small
 * adapters first turn the dynamic value into a ClassInfo reference through classOf.
 */
#include "vorn/system/frontEnds/PluginFrontEnd.h"

#include "runtime/Reflect.h"
#include "vorn/tweens/VxTween.h"
#include "vorn/tweens/VxTweenManager.h"
#include "vorn/util/VxPath.h"
#include "vorn/util/VxPathManager.h"
#include "vorn/util/VxTimer.h"
#include "vorn/util/VxTimerManager.h"
#include <string>

namespace vorn::system::frontEnds {

using runtime::Ref;

namespace {

// The value must hold a class, because the pointer taken from it is dereferenced at once.
const runtime::ClassInfo& classOf(const runtime::Dynamic& value) {
  return *runtime::castDynamic<const runtime::ClassInfo*>(value);
}

}  // namespace

const runtime::ClassInfo& PluginFrontEnd::staticClass() {
  using runtime::Dynamic;
  using runtime::required;
  static const runtime::ClassInfo info(
      "vorn.system.frontEnds.PluginFrontEnd", &Object::staticClass(), [](runtime::ClassInfo& c) {
        // Assigning "list" replaces the whole vector without addPlugin's duplicate test, and the
        // order of the new entries becomes the order of updating and drawing.
        runtime::ClassBuilder<PluginFrontEnd>(c)
            .accessors(
                "list", [](PluginFrontEnd& p) { return runtime::toDynamic(p.list); },
                [](PluginFrontEnd& p, const Dynamic& v) { p.list = runtime::castDynamic<PluginList>(v); })
            .method(VORN_METHOD(PluginFrontEnd, add_vorn_util_VxPathManager))
            .method(VORN_METHOD(PluginFrontEnd, add_vorn_util_VxTimerManager))
            .method(VORN_METHOD(PluginFrontEnd, add_vorn_tweens_VxTweenManager))
            // A class by name is a reference to its table in C++.
            .method(
                "get", [](PluginFrontEnd& p, const Dynamic& cls) { return p.get(classOf(cls)); }, required(0))
            .method(VORN_METHOD(PluginFrontEnd, remove))
            .method(
                "removeType", [](PluginFrontEnd& p, const Dynamic& cls) { return p.removeType(classOf(cls)); },
                required(0))
            .method(VORN_METHOD(PluginFrontEnd, update))
            .method(VORN_METHOD(PluginFrontEnd, draw));
      });
  return info;
}

}  // namespace vorn::system::frontEnds
