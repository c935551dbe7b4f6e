/*
 * Turns the backend's queued events into events for the display tree, remembers what listeners
 * were told is held, and draws the stage. iteration() drives it all: handle() picks a handler by
 * event kind, the handlers compare each event with the key, pad and pointer records, and what is
 * news goes out through sendKey, sendPad or send. Pointer events take their own path, from hitTest
 * up through the target's parents. Focus changes tie the records together, since releaseAll
 * empties what was reported and syncPad later rebuilds it from what the pads last said.
 */
#include "platform/FrameLoop.h"

#include <algorithm>

#include "platform/Context.h"
#include "platform/Lib.h"
#include "platform/backend/Backend.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/EnterFrameRegistry.h"
#include "platform/display/RenderList.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/events/FocusEvent.h"
#include "platform/events/JoystickEvent.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"
#include "platform/media/MediaState.h"
#include "platform/media/SoundEvents.h"

namespace platform {

using backend::BackendEvent;
using display::DisplayObject;
using display::DisplayObjectContainer;
using display::Stage;
using events::JoystickEvent;

namespace {

// An empty list counts as at rest, so a pad that never reported axes gets no axis event from
// releaseAll.
bool atRest(const std::vector<double>& axes) {
  for (size_t i = 0; i < axes.size(); ++i)
    if (axes[i] != 0) return false;
  return true;
}

// The right and bottom edges are outside: with x 0 and width 10, 9.5 is a hit and 10 is not, so
// rectangles side by side never share a point.
bool inside(const geom::Rectangle& r, const geom::Point& p) {
  return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

// The topmost visible, mouse-enabled object under the stage point, searched
// from the last-drawn child down; null when there is none.
Ref<DisplayObject> hitTest(const Ref<DisplayObject>& object, const geom::Point& stagePoint) {
  if (!object->get_visible()) return nullptr;
  geom::Point local = object->globalToLocal(stagePoint);
  auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(object);
  // With mouse children off, a container answers for its whole subtree: a point in its full bounds
  // hits the container itself, never a child.
  if (container && !container->get_mouseChildren()) {
    auto bounds = object->fullBounds();
    return object->get_mouseEnabled() && bounds && inside(*bounds, local) ? object : nullptr;
  }
  if (container) {
    for (int32_t i = container->get_numChildren() - 1; i >= 0; --i) {
      Ref<DisplayObject> child = container->getChildAt(i);
      if (!child) continue;
      if (Ref<DisplayObject> hit = hitTest(child, stagePoint)) return hit;
    }
  }
  // Tested only after the children, so a container that is not mouse-enabled still lets its
  // children be hit.
  if (!object->get_mouseEnabled()) return nullptr;
  geom::Point content = local;
  // The scroll rectangle shows its content from local (0, 0). With a scroll x of 100, a local x of
  // 5 is tested against the content at 105, and a point outside the visible window misses.
  if (auto scroll = object->get_scrollRect()) {
    if (!inside(geom::Rectangle{0, 0, scroll->width, scroll->height}, local)) return nullptr;
    content.x += scroll->x;
    content.y += scroll->y;
  }
  auto bounds = object->contentBounds();
  return bounds && inside(*bounds, content) ? object : nullptr;
}

}  // namespace

void FrameLoop::start(double nowMs) {
  Ref<Stage> stage = Lib::stage();
  // Without a stage the schedule starts at a rate of 30.
  schedule_.start(nowMs, stage ? stage->get_frameRate() : 30.0);
}

void FrameLoop::iteration() {
  Ref<Stage> stage = Lib::stage();
  if (finished_ || !stage) return;
  backend::Backend& backend = Context::backend();
  // The schedule is optional: iterations also run when start() was never called, and then no times
  // are recorded.
  if (schedule_.started()) schedule_.begin(backend.nowMs());

  // 1. Events, in arrival order. Handling one never queues another, so the
  //    list read here stays as it was polled.
  events_.clear();
  backend.pollEvents(events_);
  // Quit is tested before each event, so whatever was queued behind a quit request is dropped.
  for (size_t i = 0; i < events_.size() && !Lib::quitting(); ++i) handle(stage, events_[i]);
  events_.clear();

  // 2. Sound completions; 3. "enterFrame".
  if (!Lib::quitting()) media::deliverSoundEvents();
  if (!Lib::quitting()) enterFrame(stage);

  // 4. Render and present; the sounds' decoding waits for the first frame.
  if (backend.wantsFrame()) render(stage);
  // Runs once, after the first chance to render, even if the backend wanted no frame then.
  if (!decodingBegun_) {
    decodingBegun_ = true;
    media::MediaState::get().decoder.begin();
  }

  // 5. Quit.
  if (Lib::quitting()) finished_ = true;
  // The rate is read after the listeners ran, so a change made during this iteration already
  // counts here.
  if (schedule_.started()) schedule_.end(backend.nowMs(), stage->get_frameRate());
}

void FrameLoop::handle(const Ref<Stage>& stage, const BackendEvent& e) {
  switch (e.kind) {
    case BackendEvent::Kind::Focus:
      onFocus(stage, e.gained);
      break;
    case BackendEvent::Kind::SizeChanged: {
      // The display state is brought up to date before RESIZE goes out, so listeners see both new
      // values. It is followed even when the size stayed the same.
      bool changed = stage->applySize(e.width, e.height);
      stage->followDisplayState(e.displayState);
      if (changed) send(stage, make<events::Event>(events::Event::RESIZE));
      break;
    }
    case BackendEvent::Kind::Key:
      onKey(stage, e);
      break;
    case BackendEvent::Kind::PadAdded:
    case BackendEvent::Kind::PadRemoved:
    case BackendEvent::Kind::PadButton:
    case BackendEvent::Kind::PadAxes:
    case BackendEvent::Kind::PadHat:
    case BackendEvent::Kind::PadBall:
      onPad(stage, e);
      break;
    case BackendEvent::Kind::Pointer:
      onPointer(stage, e);
      break;
    case BackendEvent::Kind::Quit:
      Lib::requestQuit();
      break;
  }
}

void FrameLoop::onFocus(const Ref<Stage>& stage, bool gained) {
  if (gained == focused_) return;  // duplicates, and a loss before the first gain
  focused_ = gained;
  if (!gained) {
    // Nothing may stay held while the window is in the background.
    releaseAll(stage);
    // Not simply the opposite of focused_: before the first focus gain both are false, and pad
    // events are then reported at once.
    background_ = true;
    send(stage, make<events::FocusEvent>(events::FocusEvent::FOCUS_OUT));
    return;
  }
  background_ = false;
  send(stage, make<events::FocusEvent>(events::FocusEvent::FOCUS_IN));
  // Only pads are reported again. keys_ was emptied at the loss, so a key still held counts as
  // pressed only with its next down event, and its up alone is dropped by onKey.
  for (auto it = pads_.begin(); it != pads_.end(); ++it) syncPad(stage, it->first, it->second);
}

void FrameLoop::releaseAll(const Ref<Stage>& stage) {
  // Stands in for the modifier flags, as no key event caused these releases.
  BackendEvent none;
  std::vector<HeldKey> keys;
  // Emptied before any listener runs; the local copy keeps the codes needed for the key-ups.
  keys.swap(keys_);
  for (size_t i = 0; i < keys.size(); ++i) sendKey(stage, false, keys[i], none);
  for (auto it = pads_.begin(); it != pads_.end(); ++it) {
    // Only the reported state is cleared. A button held throughout stays in the actual state, so
    // syncPad finds it missing here and sends its down again after focus returns.
    PadState& r = it->second.reported;
    for (size_t i = 0; i < r.buttons.size(); ++i) sendPad(stage, JoystickEvent::BUTTON_UP, it->first, r.buttons[i]);
    r.buttons.clear();
    if (r.hatX != 0 || r.hatY != 0) {
      r.hatX = r.hatY = 0;
      sendPad(stage, JoystickEvent::HAT_DEDA, it->first);
    }
    if (!atRest(r.axes)) {
      // Zeroed rather than emptied, so listeners receive a list of the usual length.
      std::fill(r.axes.begin(), r.axes.end(), 0.0);
      sendPad(stage, JoystickEvent::AXIS_DEDA, it->first, 0, 0, 0, &r.axes);
    }
  }
}

void FrameLoop::syncPad(const Ref<Stage>& stage, int32_t device, Pad& pad) {
  PadState& a = pad.actual;
  PadState& r = pad.reported;
  // Ups go out before downs: with 1 and 2 reported and 2 and 5 actually held, 1 is released, then
  // 5 is pressed. The binary searches need both lists ascending, which onPad maintains.
  for (size_t i = 0; i < r.buttons.size(); ++i)
    if (!std::binary_search(a.buttons.begin(), a.buttons.end(), r.buttons[i]))
      sendPad(stage, JoystickEvent::BUTTON_UP, device, r.buttons[i]);
  for (size_t i = 0; i < a.buttons.size(); ++i)
    if (!std::binary_search(r.buttons.begin(), r.buttons.end(), a.buttons[i]))
      sendPad(stage, JoystickEvent::BUTTON_DOWN, device, a.buttons[i]);
  r.buttons = a.buttons;
  if (a.axes != r.axes) {
    r.axes = a.axes;
    // Several axes may differ, so one event names axis 0 with its value and carries the whole
    // list.
    sendPad(stage, JoystickEvent::AXIS_DEDA, device, 0, r.axes.empty() ? 0 : r.axes[0], 0, &r.axes);
  }
  if (a.hatX != r.hatX || a.hatY != r.hatY) {
    r.hatX = a.hatX;
    r.hatY = a.hatY;
    sendPad(stage, JoystickEvent::HAT_DEDA, device, 0, r.hatX, r.hatY);
  }
}

void FrameLoop::onKey(const Ref<Stage>& stage, const BackendEvent& e) {
  size_t at = 0;
  while (at < keys_.size() && keys_[at].scancode != e.scancode) ++at;
  bool held = at < keys_.size();
  if (e.down) {
    if (held) return;  // a repeat, or a second down without an up
    // The codes of the down are kept for the up, which then matches even if the up event itself
    // carries different ones.
    HeldKey key{e.scancode, e.charCode, e.keyCode, e.location};
    keys_.push_back(key);
    sendKey(stage, true, key, e);
    return;
  }
  if (!held) return;  // an up for a key never reported down
  // Copied first, because the erase invalidates the entry.
  HeldKey key = keys_[at];
  keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(at));
  sendKey(stage, false, key, e);
}

void FrameLoop::onPad(const Ref<Stage>& stage, const BackendEvent& e) {
  using Kind = BackendEvent::Kind;
  if (e.device < 0) return;
  auto it = pads_.find(e.device);
  // Adding and removing are reported even in the background, unlike the input changes below.
  if (e.kind == Kind::PadAdded) {
    // A repeated add must not reset the state of a known pad.
    if (it != pads_.end()) return;
    pads_[e.device] = Pad();
    sendPad(stage, JoystickEvent::DEVICE_ADDED, e.device);
    return;
  }
  if (it == pads_.end()) return;  // no such device: dropped
  if (e.kind == Kind::PadRemoved) {
    // Held buttons get no separate ups; the removal event is all that listeners receive.
    pads_.erase(it);
    sendPad(stage, JoystickEvent::DEVICE_REMOVED, e.device);
    return;
  }
  Pad& pad = it->second;
  PadState& a = pad.actual;
  switch (e.kind) {
    case Kind::PadButton: {
      // One search gives both the membership test and the place to insert: with 1 and 4 held,
      // pressing 3 lands before 4 and keeps the order syncPad relies on.
      auto pos = std::lower_bound(a.buttons.begin(), a.buttons.end(), e.id);
      bool held = pos != a.buttons.end() && *pos == e.id;
      if (held == e.down) return;  // no change
      if (e.down)
        a.buttons.insert(pos, e.id);
      else
        a.buttons.erase(pos);
      // The change is already in the actual state; leaving the reported one alone lets syncPad
      // notice the difference later.
      if (background_) return;
      pad.reported.buttons = a.buttons;
      sendPad(stage, e.down ? JoystickEvent::BUTTON_DOWN : JoystickEvent::BUTTON_UP, e.device, e.id);
      break;
    }
    case Kind::PadAxes: {
      a.axes = e.axes;
      if (background_) return;
      pad.reported.axes = a.axes;
      // An id outside the list is sent with value 0: with two axes, id 1 has a value and id 2 has
      // none.
      bool known = e.id >= 0 && static_cast<size_t>(e.id) < a.axes.size();
      sendPad(stage, JoystickEvent::AXIS_DEDA, e.device, e.id, known ? a.axes[static_cast<size_t>(e.id)] : 0, 0,
              &a.axes);
      break;
    }
    case Kind::PadHat:
      a.hatX = e.x;
      a.hatY = e.y;
      if (background_) return;
      pad.reported.hatX = e.x;
      pad.reported.hatY = e.y;
      sendPad(stage, JoystickEvent::HAT_DEDA, e.device, 0, e.x, e.y);
      break;
    case Kind::PadBall:
      // Ball motion is not recorded anywhere, so in the background it is lost, not reported later.
      if (background_) return;
      sendPad(stage, JoystickEvent::BALL_DEDA, e.device, 0, e.x, e.y);
      break;
    default:
      break;
  }
}

void FrameLoop::onPointer(const Ref<Stage>& stage, const BackendEvent& e) {
  using Action = BackendEvent::PointerAction;
  // Only moves update the position; a press or release is placed where the last move left the
  // pointer.
  if (e.pointer == Action::Move) {
    pointerX_ = e.x;
    pointerY_ = e.y;
    stage->notePointer(e.x, e.y);
  } else {
    pointerDown_ = e.pointer == Action::Down;
  }
  geom::Point at{pointerX_, pointerY_};
  Ref<DisplayObject> target = hitTest(stage, at);
  // Over empty space the stage itself receives the event.
  if (!target) target = stage;

  // Delivers one event object to the target and then to each ancestor. The local coordinates are
  // computed once, relative to the target, and stay so on the way up.
  auto bubble = [&](const char* type, const Ref<DisplayObject>& to) {
    auto event = make<events::MouseEvent>(type, true, false);
    geom::Point local = to->globalToLocal(at);
    event->localX = local.x;
    event->localY = local.y;
    event->stageX = at.x;
    event->stageY = at.y;
    event->buttonDown = pointerDown_;
    event->target = to;
    for (Ref<DisplayObject> o = to; o && !Lib::quitting();) {
      o->deliver(event);
      // Read after the delivery, so a listener that moves or removes the object changes the rest
      // of the path.
      Ref<DisplayObject> parent = o->get_parent();
      o = parent;
    }
  };

  if (e.pointer == Action::Move) {
    // The move is delivered first, then out to the old target and over to the new one. As only
    // moves update the stored target, a press never causes out or over.
    Ref<DisplayObject> previous = pointerTarget_;
    pointerTarget_ = target;
    bubble(events::MouseEvent::MOUSE_DEDA, target);
    if (previous != target) {
      if (previous) bubble(events::MouseEvent::MOUSE_OUT, previous);
      bubble(events::MouseEvent::MOUSE_OVER, target);
    }
    return;
  }
  bubble(pointerDown_ ? events::MouseEvent::MOUSE_DOWN : events::MouseEvent::MOUSE_UP, target);
}

void FrameLoop::enterFrame(const Ref<Stage>& stage) {
  // Taken before dispatching: objects that start listening now wait for the next iteration.
  Context::state<display::EnterFrameRegistry>().snapshot(listening_);
  // One event object serves every delivery: listeners read it during their
  // call only, so a frame allocates nothing.
  if (!enterFrameEvent_) enterFrameEvent_ = make<events::Event>(events::Event::ENTER_FRAME);
  send(stage, enterFrameEvent_);
  for (size_t i = 0; i < listening_.size(); ++i) {
    // The stage was served first and must not hear the same frame twice.
    if (listening_[i] == stage) continue;
    send(listening_[i], enterFrameEvent_);
  }
  // Neither the list nor the event keeps an object alive past its frame.
  listening_.clear();
  enterFrameEvent_->target = nullptr;
  enterFrameEvent_->currentTarget = nullptr;
}

void FrameLoop::render(const Ref<Stage>& stage) {
  int32_t w = stage->get_stageWidth(), h = stage->get_stageHeight();
  backend::Backend& backend = Context::backend();
  // The backend may lend its own pixels to draw into; null means the loop draws into its own
  // framebuffer and hands that over.
  if (uint32_t* window = backend.frameTarget(w, h)) {
    // Drawn where it is shown: no framebuffer of ours to hold, nor to copy,
    // and so no bitmap limits to keep.
    framebuffer_ = nullptr;
    display::RenderList::renderStage(stage, stage->get_color(), window, w, h);
    backend.presentTarget();
    return;
  }
  // The framebuffer has the stage's current size, within the bitmap limits:
  // past them it holds the stage's top-left part, and the presenter shows the
  // background around it.
  display::BitmapData::fitLimits(w, h);
  // Compared with the limited size, not the stage's: otherwise a stage past the limits would get a
  // new bitmap every frame.
  if (!framebuffer_ || framebuffer_->get_width() != w || framebuffer_->get_height() != h)
    framebuffer_ = make<display::BitmapData>(w, h, false, 0xFF000000u);
  display::RenderList::renderStage(stage, stage->get_color(), *framebuffer_);
  backend.present(*framebuffer_);
}

// The key codes come from the held record, the modifiers from the event at hand.
void FrameLoop::sendKey(const Ref<Stage>& stage, bool down, const HeldKey& key, const BackendEvent& e) {
  auto event = make<events::KeyboardEvent>(down ? events::KeyboardEvent::KEY_DOWN : events::KeyboardEvent::KEY_UP,
                                           false, false, key.charCode, key.keyCode, key.location, e.ctrl, e.alt,
                                           e.shift);
  send(stage, event);
}

void FrameLoop::sendPad(const Ref<Stage>& stage, const char* type, int32_t device, int32_t id, double x, double y,
                        const std::vector<double>* axes) {
  auto event = make<JoystickEvent>(type, false, false, device, id, x, y);
  // The event gets its own copy, so a listener that keeps it does not see later axis changes.
  if (axes) event->axis = std::make_shared<std::vector<double>>(*axes);
  send(stage, event);
}

void FrameLoop::send(const Ref<events::EventDispatcher>& target, const Ref<events::Event>& event) {
  if (Lib::quitting()) return;
  target->dispatchEvent(event);
}

}  // namespace platform
