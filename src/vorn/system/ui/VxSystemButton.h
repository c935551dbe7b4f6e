#pragma once
// A small clickable icon of the debugger overlay, drawn on the platform's
// display list; in toggle mode it shows its state by its alpha. A press on
// the button arms it, and the next release over it fires it.

#include "platform/display/Sprite.h"
#include "platform/events/EventDispatcher.h"
#include "runtime/Callback.h"
#include "vorn/util/IVxDestroyable.h"

namespace platform::display {
class Bitmap;
class BitmapData;
}  // namespace platform::display
namespace platform::events {
class Event;
}

namespace vorn::system::ui {

class VxSystemButton : public platform::display::Sprite, public util::IVxDestroyable {
  VORN_CLASS()
 public:
  using Handler = runtime::Callback<void()>;
  using EventRef = runtime::Ref<platform::events::Event>;

  Handler upHandler;
  bool enabled = true;
  bool toggleMode = false;
  runtime::Ref<platform::display::Bitmap> _icon;
  bool _mouseDown = false;

  void init(const runtime::Ref<platform::display::BitmapData>& icon, Handler upHandler = nullptr,
            bool toggleMode = false);

  virtual void changeIcon(const runtime::Ref<platform::display::BitmapData>& icon);
  // Stops listening and lets go of the handler; the icon stays a child.
  void destroy() override;
  virtual void onMouseUp(const EventRef& event = nullptr);
  virtual void onMouseDown(const EventRef& event = nullptr);
  virtual void onMouseOver(const EventRef& event = nullptr);
  virtual void onMouseOut(const EventRef& event = nullptr);
  virtual bool set_toggled(bool value);

  bool get_toggled() const { return toggled; }

 private:
  bool toggled = false;
  // The listeners on the button itself, kept to be removed again; they hold
  // the button weakly, so a button nobody keeps goes away.
  platform::events::Listener _upListener, _downListener, _outListener, _overListener;
};

}  // namespace vorn::system::ui
