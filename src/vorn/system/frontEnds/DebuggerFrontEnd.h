#pragma once
// The debugger overlay's front end (VxG::debugger). Without the overlay its
// operations do nothing, but its fields live: precision is the number of
// decimal places of the engine's debug strings.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Object.h"

namespace platform::display {
class BitmapData;
}
namespace vorn::util::vxsignal {
class VxSignal0;
}
namespace vorn::system::ui {
class VxSystemButton;
}
namespace vorn::system::debug {
class VxButtonAlignment;
class VxDebuggerLayout;
class TrackerProfile;
class Window;
}  // namespace vorn::system::debug

namespace vorn::system::frontEnds {

class DebuggerFrontEnd : public runtime::Object {
  VORN_CLASS()
 public:
  int32_t precision = 3;
  // Names of the keys that would show and hide the overlay.
  std::vector<std::string> toggleKeys;
  runtime::Ref<util::vxsignal::VxSignal0> drawDebugChanged;

  void init();

  virtual void setLayout(const runtime::Ref<debug::VxDebuggerLayout>& layout);
  virtual void resetLayout();
  // Null: there is no overlay to put a button in.
  virtual runtime::Ref<ui::VxSystemButton> addButton(const runtime::Ref<debug::VxButtonAlignment>& position,
                                                     const runtime::Ref<platform::display::BitmapData>& icon,
                                                     const runtime::Ref<runtime::Function>& upHandler,
                                                     bool toggleMode = false, bool updateLayout = false);
  // Null: there is no overlay to show a tracker in.
  virtual runtime::Ref<debug::Window> track(const runtime::Dynamic& object, const std::string& windowTitle = "");
  virtual void addTrackerProfile(const runtime::Ref<debug::TrackerProfile>& profile);
  virtual void removeButton(const runtime::Ref<ui::VxSystemButton>& button, bool updateLayout = true);
  // Stores the flag; drawDebugChanged is not dispatched.
  virtual bool set_drawDebug(bool value);
  virtual bool set_visible(bool value);

  bool get_drawDebug() const { return drawDebug; }
  bool get_visible() const { return visible; }

 private:
  bool drawDebug = false;
  bool visible = false;
};

}  // namespace vorn::system::frontEnds
