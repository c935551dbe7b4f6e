/*
 * Holds the debugger's settings as plain state and answers the overlay operations with nothing.
 * init sets the fields to their starting values; addButton and track return null, so callers must
 * be ready for no button or window.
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

using runtime::CallArgs;
using runtime::Dynamic;
using runtime::Ref;

void DebuggerFrontEnd::init() {
  precision = 3;
  toggleKeys = {"GRAVEACCENT", "BACKSLASH"};
  drawDebug = false;
  // A repeated init makes a new signal, so listeners added to the former one are not carried over.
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

// Like set_visible, it only stores the flag and hands the value back; the matching getter reads it
// from there.
bool DebuggerFrontEnd::set_drawDebug(bool value) {
  drawDebug = value;
  return value;
}

bool DebuggerFrontEnd::set_visible(bool value) {
  visible = value;
  return value;
}

}  // namespace vorn::system::frontEnds
