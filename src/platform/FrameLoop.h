#pragma once
// One iteration of the program's loop (internal), the same in both backends.
//
// iteration() runs, in order:
//   1. the events the backend queued since the last iteration, in arrival
//      order (focus, size changes, keys, pads, pointer, quit requests);
//   2. sound completions;
//   3. "enterFrame" to the stage, then to every other listening display
//      object in the order of their first registration;
//   4. render and present, when the backend wants a frame (not while
//      minimised; the headless backend renders only when a test reads one,
//      unless it asks for every frame); a framebuffer of the loop's own holds
//      the stage within the bitmap limits, its top-left part past them;
//   5. when quit was asked for, the loop ends: finished() becomes true and
//      later calls do nothing.
// Once quit is asked for, nothing more is dispatched. Nothing is caught: an
// error from a listener leaves iteration().
//
// The loop also keeps what it reported as held (keys by scancode with the exact
// pair sent, each pad's buttons, axes and hat), so that key pairs stay balanced,
// focus loss releases everything before "focusOut", and "focusIn" re-reports
// the pads. While the window is in the background after a focus loss, pad
// changes are only recorded; they are reported after the next "focusIn".
//
// Driving it: Lib::create calls start(now) right after onLoaded returns, then
// Backend::run(loop), which on the desktop is
//   while (!loop.finished()) { sleep until loop.schedule().deadline(); loop.iteration(); }
// iteration() itself tells the schedule when it begins and ends.

#include <cstdint>
#include <map>
#include <vector>

#include "platform/FrameSchedule.h"
#include "platform/Ref.h"
#include "platform/backend/BackendEvent.h"

namespace platform::display {
class BitmapData;
class DisplayObject;
class Stage;
}  // namespace platform::display
namespace platform::events {
class Event;
class EventDispatcher;
}  // namespace platform::events

namespace platform {

class FrameLoop {
 public:
  // Starts the schedule: iteration 0 is due at nowMs.
  void start(double nowMs);
  void iteration();
  bool finished() const { return finished_; }

  FrameSchedule& schedule() { return schedule_; }

  // The loop's view of the window focus (false before the first iteration).
  bool focused() const { return focused_; }

 private:
  struct HeldKey {
    int32_t scancode;
    int32_t charCode;
    int32_t keyCode;
    int32_t location;
  };
  struct PadState {
    std::vector<int32_t> buttons;  // held, ascending
    std::vector<double> axes;
    double hatX = 0, hatY = 0;
  };
  struct Pad {
    PadState actual;    // as the device last said
    PadState reported;  // as listeners were told
  };

  void handle(const Ref<display::Stage>& stage, const backend::BackendEvent& e);
  void onFocus(const Ref<display::Stage>& stage, bool gained);
  void onKey(const Ref<display::Stage>& stage, const backend::BackendEvent& e);
  void onPad(const Ref<display::Stage>& stage, const backend::BackendEvent& e);
  void onPointer(const Ref<display::Stage>& stage, const backend::BackendEvent& e);
  void releaseAll(const Ref<display::Stage>& stage);
  // Reports whatever differs between a pad's actual and reported state.
  void syncPad(const Ref<display::Stage>& stage, int32_t device, Pad& pad);
  void enterFrame(const Ref<display::Stage>& stage);
  void render(const Ref<display::Stage>& stage);

  void sendKey(const Ref<display::Stage>& stage, bool down, const HeldKey& key, const backend::BackendEvent& e);
  void sendPad(const Ref<display::Stage>& stage, const char* type, int32_t device, int32_t id = 0, double x = 0,
               double y = 0, const std::vector<double>* axes = nullptr);
  // Dispatches unless quit was asked for; the quit check is what stops delivery.
  void send(const Ref<events::EventDispatcher>& target, const Ref<events::Event>& event);

  FrameSchedule schedule_;
  bool finished_ = false;
  bool decodingBegun_ = false;
  bool focused_ = false;
  bool background_ = false;  // focus was lost and not regained yet
  std::vector<backend::BackendEvent> events_;
  std::vector<HeldKey> keys_;  // in order of pressing
  std::map<int32_t, Pad> pads_;
  Ref<display::DisplayObject> pointerTarget_;
  double pointerX_ = 0, pointerY_ = 0;
  bool pointerDown_ = false;
  Ref<display::BitmapData> framebuffer_;
  std::vector<Ref<display::DisplayObject>> listening_;  // this frame's, kept for its room
  Ref<events::Event> enterFrameEvent_;
};

}  // namespace platform
