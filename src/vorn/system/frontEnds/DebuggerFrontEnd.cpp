#include "vorn/system/frontEnds/DebuggerFrontEnd.h"

#include "platform/display/BitmapData.h"
#include "runtime/Reflect.h"
#include "vorn/system/debug/TrackerProfile.h"
#include "vorn/system/debug/VxButtonAlignment.h"
#include "vorn/system/debug/VxDebuggerLayout.h"
#include "vorn/system/debug/Window.h"
#include "vorn/system/ui/VxSystemButton.h"
#include "vorn/util/vxsignal/VxSignal0.h"

namespace vorn::system::frontEnds {

using runtime::CallArgs;
using runtime::Dynamic;
using runtime::Ref;

void DebuggerFrontEnd::init() {
  precision = 3;
  toggleKeys = {"GRAVEACCENT", "BACKSLASH"};
  drawDebug = false;
  drawDebugChanged = runtime::make<util::vxsignal::VxSignal0>();
  visible = false;
}

void DebuggerFrontEnd::setLayout(const Ref<debug::VxDebuggerLayout>&) {}
void DebuggerFrontEnd::resetLayout() {}

Ref<ui::VxSystemButton> DebuggerFrontEnd::addButton(const Ref<debug::VxButtonAlignment>&,
                                                    const Ref<platform::display::BitmapData>&,
                                                    const Ref<runtime::Function>&, bool, bool) {
  return nullptr;
}

Ref<debug::Window> DebuggerFrontEnd::track(const Dynamic&, const std::string&) { return nullptr; }
void DebuggerFrontEnd::addTrackerProfile(const Ref<debug::TrackerProfile>&) {}
void DebuggerFrontEnd::removeButton(const Ref<ui::VxSystemButton>&, bool) {}

bool DebuggerFrontEnd::set_drawDebug(bool value) {
  drawDebug = value;
  return value;
}

bool DebuggerFrontEnd::set_visible(bool value) {
  visible = value;
  return value;
}

const runtime::ClassInfo& DebuggerFrontEnd::staticClass() {
  static const runtime::ClassInfo info("vorn.system.frontEnds.DebuggerFrontEnd", &Object::staticClass(),
                                       [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<DebuggerFrontEnd>(c)
        .var("precision", &DebuggerFrontEnd::precision)
        .accessors(
            "toggleKeys",
            [](DebuggerFrontEnd& d) {
              auto keys = runtime::newArray();
              for (const std::string& key : d.toggleKeys) keys->push_back(Dynamic(key));
              return Dynamic(keys);
            },
            [](DebuggerFrontEnd& d, const Dynamic& v) {
              d.toggleKeys.clear();
              if (auto keys = v.asArray())
                for (const Dynamic& key : *keys) d.toggleKeys.push_back(key.asString());
            })
        .prop("drawDebug", &DebuggerFrontEnd::drawDebug, &DebuggerFrontEnd::set_drawDebug)
        .var("drawDebugChanged", &DebuggerFrontEnd::drawDebugChanged)
        .prop("visible", &DebuggerFrontEnd::visible, &DebuggerFrontEnd::set_visible)
        .method("setLayout",
                [](DebuggerFrontEnd& d, const CallArgs& a) {
                  d.setLayout(a.obj<debug::VxDebuggerLayout>(0));
                  return Dynamic();
                })
        .method("resetLayout", &DebuggerFrontEnd::resetLayout)
        .method("addButton",
                [](DebuggerFrontEnd& d, const CallArgs& a) {
                  return Dynamic(d.addButton(a.obj<debug::VxButtonAlignment>(0),
                                             a.obj<platform::display::BitmapData>(1), a[2].asFunction(),
                                             a.boolean(3), a.boolean(4)));
                })
        .method("track", [](DebuggerFrontEnd& d, const CallArgs& a) { return Dynamic(d.track(a[0], a.str(1))); })
        .method("addTrackerProfile",
                [](DebuggerFrontEnd& d, const CallArgs& a) {
                  d.addTrackerProfile(a.obj<debug::TrackerProfile>(0));
                  return Dynamic();
                })
        .method("removeButton",
                [](DebuggerFrontEnd& d, const CallArgs& a) {
                  d.removeButton(a.obj<ui::VxSystemButton>(0), a.boolean(1, true));
                  return Dynamic();
                })
        .method("set_drawDebug",
                [](DebuggerFrontEnd& d, const CallArgs& a) { return Dynamic(d.set_drawDebug(a.boolean(0))); })
        .method("set_visible",
                [](DebuggerFrontEnd& d, const CallArgs& a) { return Dynamic(d.set_visible(a.boolean(0))); })
        .creatable();
  });
  return info;
}

}  // namespace vorn::system::frontEnds
