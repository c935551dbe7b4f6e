#pragma once
// A panel of the debugger overlay on the platform's display list: a header
// with a title (and an optional icon), a background, a shadow line, an
// optional resize grip and an optional close button. Dragged by its header,
// resized by its grip, kept inside optional bounds. Windows without a close
// button are numbered, and whether each is shown is kept in the engine's
// settings slot ("windowSettings", a list of Booleans by number).
//
// A window starts listening to the pointer on the first frame on which it is
// on a stage; while it has no parent or stage its pointer handlers do
// nothing. After destroy (or close) it keeps only its icon and its destroyed
// close button, and no longer reacts to anything.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/events/EventDispatcher.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace platform::display {
class Bitmap;
class BitmapData;
}  // namespace platform::display
namespace platform::events {
class Event;
}
namespace platform::text {
class TextField;
}
namespace vorn::system::ui {
class VxSystemButton;
}

namespace vorn::system::debug {

class Window : public platform::display::Sprite {
  VORN_CLASS()
 public:
  using EventRef = runtime::Ref<platform::events::Event>;

  static constexpr uint32_t BG_COLOR = 0xDD5F5F5F;
  static constexpr uint32_t HEADER_COLOR = 0xBB000000;
  static constexpr double HEADER_ALPHA = 0.8;
  static constexpr int32_t HEADER_HEIGHT = 15;
  // The number of windows numbered so far.
  static inline int32_t WINDOW_AMOUNT = 0;
  // Windows numbered from here on (WINDOW_AMOUNT is writable by name) have
  // no entry: the list never grows without bound.
  static constexpr int32_t MAX_SETTINGS_ENTRIES = 1024;

  std::optional<platform::geom::Point> minSize;
  std::optional<platform::geom::Point> maxSize;
  // Mirrors the visibility when set; the window never sets it itself.
  runtime::Ref<ui::VxSystemButton> toggleButton;
  int32_t _width = 0;
  int32_t _height = 0;
  std::optional<platform::geom::Rectangle> _bounds;
  runtime::Ref<platform::display::Bitmap> _background;
  runtime::Ref<platform::display::Bitmap> _header;
  runtime::Ref<platform::display::Bitmap> _shadow;
  runtime::Ref<platform::text::TextField> _title;
  runtime::Ref<platform::display::Bitmap> _handle;
  runtime::Ref<ui::VxSystemButton> _closeButton;
  bool _overHeader = false;
  bool _overHandle = false;
  std::optional<platform::geom::Point> _drag;
  bool _dragging = false;
  bool _resizing = false;
  bool _resizable = false;
  int32_t _id = 0;

  // Width and height count by the integer parts of their absolute values.
  void init(const std::string& title, const runtime::Ref<platform::display::BitmapData>& icon = nullptr,
            double width = 0, double height = 0, bool resizable = true,
            std::optional<platform::geom::Rectangle> bounds = std::nullopt, bool closable = false);

  virtual void destroy();
  virtual void resize(double width, double height);
  virtual void reposition(double x, double y);
  // maxSize becomes the bounds' size (unbounded without bounds); no new layout.
  virtual void updateBounds(std::optional<platform::geom::Rectangle> bounds);
  virtual void setVisible(bool value);
  virtual void toggleVisible();
  // Moves the window above its siblings; nothing without a parent.
  virtual void putOnTop();
  virtual void loadSaveData();
  virtual void initSaveData();
  virtual void update();
  // The window's own enter-frame handler: wires the pointer once on a stage.
  virtual void init(const EventRef& event);
  virtual void onMouseDeda(const EventRef& event = nullptr);
  virtual void onMouseDown(const EventRef& event = nullptr);
  virtual void onMouseUp(const EventRef& event = nullptr);
  virtual void bound();
  virtual void updateSize();
  virtual void close();

  // Whether the window has an entry in "windowSettings".
  bool hasEntry() const;

  static void staticInit();

 private:
  // The number of entries a fresh "windowSettings" list holds.
  static constexpr int32_t SETTINGS_ENTRIES = 10;
  // Whether the pointer handlers may run: on a stage, with a parent.
  bool placed();

  bool _numbered = false;
  // The window's listeners, kept to be removed again; they hold the window
  // weakly, so that listening never keeps a window alive.
  platform::events::Listener _initListener, _dedaListener, _downListener, _upListener;
};

}  // namespace vorn::system::debug
