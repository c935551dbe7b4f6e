/*
 * Lets a test play the part of the operating system and the main loop. The constructor hands a
 * HeadlessBackend to the Context and keeps a plain pointer to it; input calls then only put events
 * in that backend's queue, where they wait for an iteration. frame() moves the clock and runs one
 * iteration, and frames() does the same at the times the loop's schedule sets. Results are read
 * back from the backend, the tile log or a fresh rendering of the stage.
 */
#include "platform/backend/headless/Harness.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/Context.h"
#include "platform/FrameLoop.h"
#include "platform/Lib.h"
#include "platform/PlatformError.h"
#include "platform/display/BitmapData.h"
#include "platform/display/RenderList.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyTable.h"
#include "platform/storage/SlotStore.h"

namespace platform::backend::headless {

namespace {

BackendEvent event(BackendEvent::Kind kind) {
  BackendEvent e;
  e.kind = kind;
  return e;
}

BackendEvent padEvent(BackendEvent::Kind kind, int32_t device) {
  BackendEvent e = event(kind);
  e.device = device;
  return e;
}

}  // namespace

Harness::Harness(HeadlessConfig config) {
  auto backend = std::make_unique<HeadlessBackend>(std::move(config));
  // Taken before the move below empties the unique_ptr. The pointer holds until the destructor
  // stops the Context.
  backend_ = backend.get();
  Context::start(std::move(backend));
  // Read back through the backend, as the config parameter has been moved from by now.
  display::TileCallLog::get().enabled = backend_->config().logTileCalls;
}

Harness::~Harness() { Context::stop(); }

void Harness::frame(double ms) {
  advanceClock(ms);
  // Cleared ahead of the iteration rather than after it, so a frame's calls stay readable until
  // the next frame begins.
  display::TileCallLog::get().clear();
  Context::state<FrameLoop>().iteration();
}

void Harness::frames(int32_t n) {
  Ref<display::Stage> stage = Lib::stage();
  // Without a stage there is no frame rate to schedule by; nothing runs, and the schedule stays
  // unstarted for a later call.
  if (!stage) return;
  FrameSchedule& schedule = Context::state<FrameLoop>().schedule();
  // Started once per harness, so a second call carries on from the earlier deadlines. Starting
  // again each time would lose the fractions: three calls of frames(1) at 30 a second still step
  // 33, 33 and 34 ms.
  if (!scheduled_) {
    schedule.start(backend_->nowMs(), stage->get_frameRate());
    scheduled_ = true;
  }
  for (int32_t i = 0; i < n; ++i) {
    // Whole milliseconds, as the design's frame times are.
    double due = std::floor(schedule.deadline());
    double now = backend_->nowMs();
    // From a clock at 0 and 30 frames a second, the deadlines 33.3, 66.7 and 100 are floored to
    // 33, 66 and 100. A frame already due gets a step of 0 and leaves the clock where it is. The
    // deadline is read anew on each pass, as nothing in this loop moves it on.
    frame(due > now ? due - now : 0);
  }
}

void Harness::advanceClock(double ms) { backend_->advanceClock(ms); }

int32_t Harness::now() const { return Lib::getTimer(); }

// The held modifiers are updated before the event is filled in, so a modifier's own event already
// shows its new state: key code 16 going down carries shift true, and going up carries shift
// false.
void Harness::key(bool down, int32_t charCode, int32_t keyCode, int32_t location) {
  // Modifiers as the OS would report them: held by this harness's own keys.
  if (keyCode == 16) shift_ = down;
  if (keyCode == 17) ctrl_ = down;
  if (keyCode == 18) alt_ = down;
  BackendEvent e = event(BackendEvent::Kind::Key);
  e.down = down;
  e.charCode = charCode;
  e.keyCode = keyCode;
  e.location = location;
  e.shift = shift_;
  e.ctrl = ctrl_;
  e.alt = alt_;
  // One physical key per pair, so an up finds its down.
  e.scancode = static_cast<int32_t>((static_cast<uint32_t>(charCode & 0x7FFF) << 16) |
                                    (static_cast<uint32_t>(keyCode) & 0xFFFFu));
  // Char code 97 with key code 65 gives scancode 97 * 65536 + 65 = 6357057. The 15-bit mask keeps
  // the number from going negative, so it can't equal the default -1. An up sent with another char
  // code gets another scancode, even for the same key code.
  backend_->queue(e);
}

void Harness::keyDown(int32_t keyCode) {
  const events::KeyTable::Key* k = events::KeyTable::byKeyCode(keyCode);
  if (k) key(true, k->charCode, k->keyCode, k->location);
}

void Harness::keyUp(int32_t keyCode) {
  const events::KeyTable::Key* k = events::KeyTable::byKeyCode(keyCode);
  if (k) key(false, k->charCode, k->keyCode, k->location);
}

void Harness::keyEvent(bool down, int32_t charCode, int32_t keyCode) {
  // Takes only the location from the key table; the pair itself is sent as given, whether or not
  // the two codes belong together.
  key(down, charCode, keyCode, events::KeyTable::locationOf(keyCode));
}

void Harness::padAdded(int32_t device) { backend_->queue(padEvent(BackendEvent::Kind::PadAdded, device)); }

void Harness::padRemoved(int32_t device) { backend_->queue(padEvent(BackendEvent::Kind::PadRemoved, device)); }

void Harness::padButton(int32_t device, int32_t id, bool down) {
  BackendEvent e = padEvent(BackendEvent::Kind::PadButton, device);
  e.id = id;
  e.down = down;
  backend_->queue(e);
}

void Harness::padAxes(int32_t device, const std::vector<double>& values, int32_t changedAxis) {
  BackendEvent e = padEvent(BackendEvent::Kind::PadAxes, device);
  e.id = changedAxis;
  e.axes = values;
  backend_->queue(e);
}

void Harness::padHat(int32_t device, double x, double y) {
  BackendEvent e = padEvent(BackendEvent::Kind::PadHat, device);
  e.x = x;
  e.y = y;
  backend_->queue(e);
}

void Harness::padBall(int32_t device, double dx, double dy) {
  BackendEvent e = padEvent(BackendEvent::Kind::PadBall, device);
  e.x = dx;
  e.y = dy;
  backend_->queue(e);
}

void Harness::focus(bool hasFocus) {
  BackendEvent e = event(BackendEvent::Kind::Focus);
  e.gained = hasFocus;
  backend_->queue(e);
}

void Harness::resize(int32_t width, int32_t height) {
  // Queued as given: a minimised window's 0 by 0 is the stage's to refuse, and
  // it is not the size to return to when leaving full screen.
  BackendEvent e = event(BackendEvent::Kind::SizeChanged);
  e.width = width;
  e.height = height;
  // The backend changes its state at once in setDisplayState, even while the size event for that
  // change is still queued, so this may be ahead of what the stage has been told.
  e.displayState = backend_->displayState();
  bool minimised = width < 1 || height < 1;
  // With an 800 by 600 window, a resize to 1024 by 768 during full screen is queued but not
  // remembered, and going back to NORMAL asks for 800 by 600 again.
  if (e.displayState == display::StageDisplayState::NORMAL && !minimised)
    backend_->setWindowedSize({e.width, e.height});
  backend_->queue(e);
}

void Harness::pointerMove(double x, double y) {
  BackendEvent e = event(BackendEvent::Kind::Pointer);
  e.pointer = BackendEvent::PointerAction::Move;
  e.x = x;
  e.y = y;
  backend_->queue(e);
}

void Harness::pointerDown() {
  BackendEvent e = event(BackendEvent::Kind::Pointer);
  e.pointer = BackendEvent::PointerAction::Down;
  // Only the action is set: x and y stay 0 and are not the pointer's position.
  backend_->queue(e);
}

void Harness::pointerUp() {
  BackendEvent e = event(BackendEvent::Kind::Pointer);
  e.pointer = BackendEvent::PointerAction::Up;
  backend_->queue(e);
}

void Harness::requestQuit() { backend_->queue(event(BackendEvent::Kind::Quit)); }

Ref<display::BitmapData> Harness::renderFrame() {
  Ref<display::Stage> stage = Lib::stage();
  if (!stage) return make<display::BitmapData>(1, 1, false, 0xFF000000u);
  int32_t w = stage->get_stageWidth(), h = stage->get_stageHeight();
  display::BitmapData::fitLimits(w, h);
  // A new bitmap for each call, so a test can hold one frame and compare it with a later one.
  auto frame = make<display::BitmapData>(w, h, false, 0xFF000000u);
  display::RenderList::renderStage(stage, stage->get_color(), *frame);
  return frame;
}

void Harness::writeFramePng(const std::string& path) {
  std::vector<uint8_t> png = renderFrame()->encodePng();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  // A failed open skips the write, and a short write counts as failure.
  bool ok = file && std::fwrite(png.data(), 1, png.size(), file) == png.size();
  // Closing can fail too, since buffered bytes may reach the disk only then. The file is closed
  // even after a short write.
  if (file && std::fclose(file) != 0) ok = false;
  if (!ok) throw PlatformError("Harness: cannot write " + path);
}

const std::vector<display::TileCall>& Harness::tileCalls() const { return display::TileCallLog::get().calls; }

bool Harness::quitRequested() const { return Lib::quitting(); }

std::optional<std::vector<uint8_t>> Harness::storedFile(const std::string& fileName) {
  return backend_->slotStore().storedFile(fileName);
}

std::vector<std::string> Harness::storedFileNames() { return backend_->slotStore().storedFileNames(); }

// The backend makes its store on first use, so a file can be planted before the program touches
// its storage.
void Harness::putStoredFile(const std::string& fileName, std::vector<uint8_t> bytes) {
  backend_->slotStore().putStoredFile(fileName, std::move(bytes));
}

void Harness::failStorage(bool fail) { backend_->slotStore().failStorage(fail); }

}  // namespace platform::backend::headless
