/*
 * Registers the debugger front end's fields and methods for access by name. The header only
 * forward-declares the types used in the signatures, so their full definitions are included here.
 */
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

using runtime::Dynamic;
using runtime::Ref;

// Being a member, it may name the private fields drawDebug and visible, and so may the lambda
// inside it. Binding them from a free function would not compile.
const runtime::ClassInfo& DebuggerFrontEnd::staticClass() {
  static const runtime::ClassInfo info("vorn.system.frontEnds.DebuggerFrontEnd", &Object::staticClass(),
                                       [](runtime::ClassInfo& c) {
    // The two flags are bound as a field paired with a setter, unlike precision and toggleKeys,
    // which are bare fields. The setters are virtual, so a call through their member pointers
    // reaches a subclass's override.
    runtime::ClassBuilder<DebuggerFrontEnd>(c)
        .var("precision", &DebuggerFrontEnd::precision)
        .var("toggleKeys", &DebuggerFrontEnd::toggleKeys)
        .prop("drawDebug", &DebuggerFrontEnd::drawDebug, &DebuggerFrontEnd::set_drawDebug)
        .var("drawDebugChanged", &DebuggerFrontEnd::drawDebugChanged)
        .prop("visible", &DebuggerFrontEnd::visible, &DebuggerFrontEnd::set_visible)
        .method(VORN_METHOD(DebuggerFrontEnd, setLayout))
        .method(VORN_METHOD(DebuggerFrontEnd, resetLayout))
        .method(VORN_METHOD(DebuggerFrontEnd, addButton))
        .method(VORN_METHOD(DebuggerFrontEnd, track))
        .method(VORN_METHOD(DebuggerFrontEnd, addTrackerProfile))
        .method(VORN_METHOD(DebuggerFrontEnd, removeButton))
        .method(VORN_METHOD(DebuggerFrontEnd, set_drawDebug))
        .method(VORN_METHOD(DebuggerFrontEnd, set_visible))
        .creatable();
  });
  return info;
}

}  // namespace vorn::system::frontEnds
