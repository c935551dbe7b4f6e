/*
 * Exposes the window's constants, state and methods by name. Most fields are bound directly, while
 * the optional points and rectangle are converted to records and back. Writing a field this way
 * only stores the value: no layout, bounding or saving follows until a method such as updateSize
 * or bound is called. No factory is set here, and of the two init overloads only the event handler
 * is listed.
 */
#include "vorn/system/debug/Window.h"

#include "platform/display/Bitmap.h"
#include "platform/events/Event.h"
#include "platform/text/TextField.h"
#include "runtime/Reflect.h"
#include "vorn/system/ui/VxSystemButton.h"
#include "vorn/util/GeomRecord.h"

namespace vorn::system::debug {

using platform::geom::Point;
using platform::geom::Rectangle;
using runtime::Dynamic;

namespace {

// Platform points and rectangles by name are records of their numbers; a
// value of another kind sets nothing.
template <class V>
Dynamic geomValue(const std::optional<V>& value) {
  // An unset value, as after destroy, reads as null.
  return value ? util::geomrecord::toRecord(*value) : Dynamic();
}

// A value that gives no point, null included, leaves the field as it was, so a limit cannot be
// cleared by name.
void setPoint(std::optional<Point>& field, const Dynamic& v) {
  if (std::optional<Point> p = util::geomrecord::pointFrom(v)) field = p;
}

}  // namespace

const runtime::ClassInfo& Window::staticClass() {
  // The parent record is Object's, although the C++ base is Sprite, so this record does not link
  // to one for Sprite.
  static const runtime::ClassInfo info("vorn.system.debug.Window", &Object::staticClass(), [](runtime::ClassInfo& c) {
    // The two colours go out as signed 32-bit integers. Their top bit is set, so they read as
    // negative: 0xDD5F5F5F becomes -580952225. The bits stay the same.
    runtime::ClassBuilder<Window>(c)
        .staticProp("BG_COLOR", [] { return Dynamic(static_cast<int32_t>(BG_COLOR)); })
        .staticProp("HEADER_COLOR", [] { return Dynamic(static_cast<int32_t>(HEADER_COLOR)); })
        .staticProp("HEADER_ALPHA", [] { return Dynamic(HEADER_ALPHA); })
        .staticProp("HEADER_HEIGHT", [] { return Dynamic(HEADER_HEIGHT); })
        .staticVar("WINDOW_AMOUNT", &Window::WINDOW_AMOUNT)
        .accessors(
            "minSize", [](Window& w) { return geomValue(w.minSize); },
            [](Window& w, const Dynamic& v) { setPoint(w.minSize, v); })
        .accessors(
            "maxSize", [](Window& w) { return geomValue(w.maxSize); },
            [](Window& w, const Dynamic& v) { setPoint(w.maxSize, v); })
        .var("toggleButton", &Window::toggleButton)
        .var("_width", &Window::_width)
        .accessors(
            "_bounds", [](Window& w) { return geomValue(w._bounds); },
            [](Window& w, const Dynamic& v) {
              // Unlike the points, the bounds can be cleared with null, while other unsuitable
              // values change nothing. Setting them here leaves maxSize alone; the updateBounds
              // method sets both.
              if (v.isNull())
                w._bounds.reset();
              else if (std::optional<Rectangle> r = util::geomrecord::rectFrom(v))
                w._bounds = r;
            })
        .var("_height", &Window::_height)
        .var("_background", &Window::_background)
        .var("_header", &Window::_header)
        .var("_shadow", &Window::_shadow)
        .var("_title", &Window::_title)
        .var("_handle", &Window::_handle)
        .var("_closeButton", &Window::_closeButton)
        .var("_overHeader", &Window::_overHeader)
        .var("_overHandle", &Window::_overHandle)
        .accessors(
            "_drag", [](Window& w) { return geomValue(w._drag); },
            [](Window& w, const Dynamic& v) { setPoint(w._drag, v); })
        .var("_dragging", &Window::_dragging)
        .var("_resizing", &Window::_resizing)
        .var("_resizable", &Window::_resizable)
        .var("_id", &Window::_id)
        .method(VORN_METHOD(Window, destroy))
        .method(VORN_METHOD(Window, resize))
        .method(VORN_METHOD(Window, reposition))
        // Null or a value of another kind: no bounds.
        .method("updateBounds",
                [](Window& w, const Dynamic& bounds) { w.updateBounds(util::geomrecord::rectFrom(bounds)); })
        .method(VORN_METHOD(Window, setVisible))
        .method(VORN_METHOD(Window, toggleVisible))
        .method(VORN_METHOD(Window, putOnTop))
        .method(VORN_METHOD(Window, loadSaveData))
        .method(VORN_METHOD(Window, initSaveData))
        .method(VORN_METHOD(Window, update))
        .method(VORN_OVERLOAD(Window, init, void(const EventRef&)))
        .method(VORN_METHOD(Window, onMouseDeda))
        .method(VORN_METHOD(Window, onMouseDown))
        .method(VORN_METHOD(Window, onMouseUp))
        .method(VORN_METHOD(Window, bound))
        .method(VORN_METHOD(Window, updateSize))
        .method(VORN_METHOD(Window, close));
  });
  return info;
}

}  // namespace vorn::system::debug
