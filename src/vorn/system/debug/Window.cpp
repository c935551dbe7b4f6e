/*
 * Builds a window from small scaled bitmaps and drives it with pointer events. Construction sets
 * the limits, makes the parts, restores visibility and lays them out; a frame listener then waits
 * for a stage before the pointer is wired. Pointer moves set the hover flags, a press turns one of
 * them into a drag or a resize, and later moves feed reposition or resize until release. Numbered
 * windows share one settings list, each at index _id. destroy clears the parts, and a null _header
 * marks the window as destroyed.
 */
#include "vorn/system/debug/Window.h"

#include <cmath>
#include <memory>

#include "platform/Lib.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/events/MouseEvent.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/system/VxAssets.h"
#include "vorn/system/debug/Tracker.h"
#include "vorn/system/debug/TrackerProfile.h"
#include "vorn/system/debug/window/GraphicCloseButton.h"
#include "vorn/system/debug/window/GraphicWindowHandle.h"
#include "vorn/system/ui/VxSystemButton.h"
#include "vorn/util/GeomRecord.h"
#include "vorn/util/VxDestroyUtil.h"
#include "vorn/util/VxSave.h"

namespace vorn::system::debug {

using platform::display::Bitmap;
using platform::display::BitmapData;
using platform::events::Event;
using platform::events::MouseEvent;
using platform::geom::Point;
using platform::geom::Rectangle;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;

namespace {

constexpr const char* kSettings = "windowSettings";

// The bitmap data is made transparent so that the alpha byte of the colour counts. The sizes are
// tiny because updateSize stretches the bitmaps by scale: a width of one pixel makes scaleX equal
// to the width wanted.
Ref<Bitmap> filledBitmap(int32_t width, int32_t height, uint32_t color) {
  return make<Bitmap>(make<BitmapData>(width, height, true, color));
}

// Lower limit first, upper limit second, so the upper one wins a conflict.
double limit(double value, double lowest, double highest) {
  // With a value of 20, a lowest of 50 and a highest of 40, the value is raised to 50 and then cut
  // to 40.
  if (value < lowest) value = lowest;
  if (value > highest) value = highest;
  return value;
}

// The settings list of the engine's slot, or null when the slot has no
// record or the field is not a list.
Ref<runtime::DynArray> settingsList() {
  if (!VxG::save || !VxG::save->data) return nullptr;
  return VxG::save->data->get(kSettings).asArray();
}

void flushSettings() {
  if (VxG::save) VxG::save->flush();
}

}  // namespace

// Restarts the numbering as well, so the next numbered window takes entry 0 of the settings list
// again.
void Window::staticInit() {
  // The other classes of the overlay's windows, for lookup by name.
  Watch::staticClass();
  Tracker::staticClass();
  TrackerProfile::staticClass();
  window::GraphicCloseButton::staticClass();
  window::GraphicWindowHandle::staticClass();
  ui::VxSystemButton::staticClass();
  staticClass();
  WINDOW_AMOUNT = 0;
}

void Window::init(const std::string& title, const Ref<BitmapData>& icon, double width, double height, bool resizable,
                  std::optional<Rectangle> bounds, bool closable) {
  Sprite::init();
  minSize = Point{50, 30};
  _width = runtime::toInt(std::fabs(width));
  _height = runtime::toInt(std::fabs(height));
  // Sets maxSize, which updateSize reads below together with minSize; both must be set before the
  // first layout.
  updateBounds(bounds);
  _drag = Point{0, 0};
  _resizable = resizable;

  _shadow = filledBitmap(1, 2, 0xFF000000);
  _background = filledBitmap(1, 1, BG_COLOR);
  _header = filledBitmap(1, HEADER_HEIGHT, HEADER_COLOR);
  _background->set_y(_header->get_height());

  _title = make<platform::text::TextField>();
  _title->set_x(2);
  _title->set_y(-1);
  _title->set_alpha(HEADER_ALPHA);
  _title->set_height(20);
  _title->set_selectable(false);
  _title->set_multiline(false);
  _title->set_embedFonts(true);
  _title->set_defaultTextFormat(platform::text::TextFormat(VxAssets::FONT_DEBUGGER, 12, 0xFFFFFF));
  _title->set_text(title);

  addChild(_shadow);
  addChild(_background);
  addChild(_header);
  addChild(_title);

  if (icon) {
    auto iconBitmap = make<Bitmap>(icon);
    iconBitmap->set_x(5);
    iconBitmap->set_y(2);
    iconBitmap->set_alpha(0.8);
    // Moves the title past the icon: for an icon 16 wide, x becomes 5 + 16 + 2 = 23.
    _title->set_x(iconBitmap->get_x() + iconBitmap->get_width() + 2);
    addChild(iconBitmap);
  }

  if (resizable) {
    _handle = make<Bitmap>(make<window::GraphicWindowHandle>(0, 0));
    addChild(_handle);
  }

  if (closable) {
    // Held weakly: the button is the window's child.
    std::weak_ptr<Window> weak = self<Window>();
    _closeButton = make<ui::VxSystemButton>(make<window::GraphicCloseButton>(0, 0), [weak] {
      // Locking holds the window alive while close runs; if it is already gone, the click does
      // nothing.
      if (auto w = weak.lock()) w->close();
    });
    _closeButton->set_alpha(0.8);
    addChild(_closeButton);
  } else {
    // The number must be set before loadSaveData, which finds the window's entry through hasEntry
    // and _id. The counter moves on only afterwards.
    _numbered = true;
    _id = WINDOW_AMOUNT;
    loadSaveData();
    WINDOW_AMOUNT = runtime::wrapAdd(WINDOW_AMOUNT, 1);
  }

  // A window given 0 by 0 keeps that size and is not laid out until resize or updateSize is
  // called. One given 0 by 200 is laid out and gets the minimum width of 50, if its bounds allow
  // that.
  if (_width != 0 || _height != 0) updateSize();
  bound();

  Ref<Window> me = self<Window>();
  // The cast picks the event handler among the two init overloads.
  _initListener = platform::events::weakListener(me, static_cast<void (Window::*)(const EventRef&)>(&Window::init));
  _dedaListener = platform::events::weakListener(me, &Window::onMouseDeda);
  _downListener = platform::events::weakListener(me, &Window::onMouseDown);
  _upListener = platform::events::weakListener(me, &Window::onMouseUp);
  addEventListener(Event::ENTER_FRAME, _initListener);
}

void Window::destroy() {
  minSize.reset();
  maxSize.reset();
  _bounds.reset();
  for (Ref<platform::display::DisplayObject> part :
       {Ref<platform::display::DisplayObject>(_shadow), Ref<platform::display::DisplayObject>(_background),
        Ref<platform::display::DisplayObject>(_header), Ref<platform::display::DisplayObject>(_title),
        Ref<platform::display::DisplayObject>(_handle)})
    if (part) removeChild(part);
  _shadow = nullptr;
  _background = nullptr;
  _header = nullptr;
  _title = nullptr;
  _handle = nullptr;
  _drag.reset();
  // Stays a child, destroyed.
  _closeButton = util::VxDestroyUtil::destroy(_closeButton);

  // The stage is asked of the platform, since a window already taken off the display list has none
  // of its own to ask.
  if (Ref<platform::display::Stage> stage = platform::Lib::stage()) {
    if (stage->hasEventListener(MouseEvent::MOUSE_DEDA)) stage->removeEventListener(MouseEvent::MOUSE_DEDA, _dedaListener);
    if (stage->hasEventListener(MouseEvent::MOUSE_UP)) stage->removeEventListener(MouseEvent::MOUSE_UP, _upListener);
  }
  if (hasEventListener(MouseEvent::MOUSE_DOWN)) removeEventListener(MouseEvent::MOUSE_DOWN, _downListener);
  // A window destroyed before it reached a stage must not wire itself later.
  removeEventListener(Event::ENTER_FRAME, _initListener);
}

// A size of -120.7 counts as 120; updateSize then applies the limits. The position is not checked
// against the bounds again.
void Window::resize(double width, double height) {
  _width = runtime::toInt(std::fabs(width));
  _height = runtime::toInt(std::fabs(height));
  updateSize();
}

void Window::reposition(double x, double y) {
  set_x(x);
  set_y(y);
  bound();
}

void Window::updateBounds(std::optional<Rectangle> bounds) {
  _bounds = bounds;
  // Without bounds the limit is close to the largest double, so it never cuts a size. A window
  // already larger than new bounds shrinks only at the next updateSize.
  maxSize = bounds ? Point{bounds->width, bounds->height} : Point{1.79e+308, 1.79e+308};
}

// Numbered windows also store the new state at once. The toggle button gets the opposite value, so
// it is toggled while the window is hidden.
void Window::setVisible(bool value) {
  set_visible(value);
  if (hasEntry()) {
    if (Ref<runtime::DynArray> list = settingsList()) {
      const auto at = static_cast<std::size_t>(_id);
      if (list->size() <= at) list->resize(at + 1);  // the gap reads as hidden
      (*list)[at] = Dynamic(value);
      flushSettings();
    }
  }
  if (toggleButton) toggleButton->set_toggled(!value);
  if (value) putOnTop();
}

void Window::toggleVisible() { setVisible(!get_visible()); }

void Window::putOnTop() {
  if (auto parent = get_parent()) parent->addChild(self<Window>());
}

void Window::loadSaveData() {
  // Without a record nothing can be kept: the window is shown.
  if (!VxG::save || !VxG::save->data) {
    setVisible(true);
    return;
  }
  // Covers a field that is missing as well as one that is not a list; either is replaced by a
  // fresh list.
  if (!settingsList()) initSaveData();
  Ref<runtime::DynArray> list = settingsList();
  // A negative number would become a huge index here, but hasEntry rules it out before the list is
  // read.
  const auto at = static_cast<std::size_t>(_id);
  const Dynamic entry = list && hasEntry() && at < list->size() ? (*list)[at] : Dynamic();
  // Anything but a stored true hides the window. With a fresh list of 10 entries, window number 10
  // finds none, starts hidden, and setVisible grows the list to 11.
  setVisible(entry.kind() == Dynamic::Kind::Bool && entry.asBool());
}

void Window::initSaveData() {
  if (!VxG::save || !VxG::save->data) return;
  VxG::save->data->set(kSettings, Dynamic(runtime::newArray(runtime::DynArray(SETTINGS_ENTRIES, Dynamic(true)))));
  flushSettings();
}

// Does nothing here; derived windows can override it.
void Window::update() {}

void Window::init(const EventRef&) {
  Ref<platform::display::Stage> stage = get_stage();
  // The frame listener stays in place, so the check is repeated on the next frame.
  if (!stage) return;
  removeEventListener(Event::ENTER_FRAME, _initListener);
  stage->addEventListener(MouseEvent::MOUSE_DEDA, _dedaListener);
  stage->addEventListener(MouseEvent::MOUSE_UP, _upListener);
  addEventListener(MouseEvent::MOUSE_DOWN, _downListener);
}

// Windows with a close button keep _id at 0 but are not numbered; without the first test they
// would overwrite the entry of window 0.
bool Window::hasEntry() const { return _numbered && _id >= 0 && _id < MAX_SETTINGS_ENTRIES; }

// The _header test keeps the handlers from touching parts that destroy has cleared.
bool Window::placed() { return get_parent() && get_stage() && _header; }

void Window::onMouseDeda(const EventRef&) {
  if (!placed()) return;
  Point pointer = pointerPosition();
  // Without this a resize dragged far to the left would turn negative, and resize, taking absolute
  // values, would make the window grow again.
  if (pointer.x < 0) pointer.x = 0;
  if (pointer.y < 0) pointer.y = 0;
  auto parent = get_parent();
  if (!parent->get_visible()) {
    _overHeader = false;
    _overHandle = false;
    return;
  }
  if (_dragging) {
    _overHeader = true;
    Point inParent = parent->pointerPosition();
    // _drag holds the point of the window that was grabbed, so subtracting it keeps that point
    // under the pointer.
    reposition(inParent.x - _drag->x, inParent.y - _drag->y);
  } else if (_resizing) {
    _overHandle = true;
    resize(pointer.x + _drag->x, pointer.y + _drag->y);
  } else if (pointer.x >= 0 && pointer.x <= _width && pointer.y >= 0 && pointer.y <= _height) {
    _overHeader = pointer.x <= _header->get_width() && pointer.y <= _header->get_height();
    if (_resizable)
      _overHandle = pointer.x >= _width - _handle->get_width() && pointer.y >= _height - _handle->get_height();
  } else {
    _overHeader = false;
    _overHandle = false;
  }
}

void Window::onMouseDown(const EventRef&) {
  if (!placed()) return;
  Point pointer = pointerPosition();
  // Relies on the hover flags left by the last pointer move; the header is tested before the grip.
  if (_overHeader) {
    putOnTop();
    _dragging = true;
    _drag = pointer;
  } else if (_overHandle) {
    putOnTop();
    _resizing = true;
    // Stores the distance from the pointer to the corner. In a window of 200 by 100 pressed at
    // (195, 97) it is (5, 3), and moving to (250, 120) asks for 255 by 123.
    _drag = Point{_width - pointer.x, _height - pointer.y};
  }
}

void Window::onMouseUp(const EventRef&) {
  if (!placed()) return;
  _dragging = false;
  _resizing = false;
}

void Window::bound() {
  if (!_bounds) return;
  // With bounds from 0 to 400 and a width of 150, x ends between 0 and 250.
  set_x(limit(get_x(), _bounds->left(), _bounds->right() - _width));
  set_y(limit(get_y(), _bounds->top(), _bounds->bottom() - _height));
}

void Window::updateSize() {
  if (!_header) return;  // destroyed: nothing left to lay out
  _width = runtime::toInt(limit(_width, minSize->x, maxSize->x));
  _height = runtime::toInt(limit(_height, minSize->y, maxSize->y));
  _header->set_scaleX(_width);
  _background->set_scaleX(_width);
  // The background starts below the header, so it covers only the rest: 85 of a height of 100 when
  // the header is 15 high.
  _background->set_scaleY(_height - _header->get_height());
  _shadow->set_scaleX(_width);
  _shadow->set_y(_height);
  _title->set_width(_width - 4);
  if (_handle) {
    _handle->set_x(_width - _handle->get_width());
    _handle->set_y(_height - _handle->get_height());
  }
  if (_closeButton) {
    _closeButton->set_x(_width - _closeButton->get_width() - 3);
    _closeButton->set_y(3);
  }
}

void Window::close() { destroy(); }

}  // namespace vorn::system::debug
