#pragma once
// Runs the platform headless for a test. The constructor starts the Context
// with a HeadlessBackend and the destructor stops it, so each test begins with
// fresh platform state. The program's start-up runs unchanged (Lib::setPackage,
// Lib::create, the on-loaded function), except that Lib::create returns right
// after the on-loaded function and the test drives every frame.
//
// Input calls queue OS-like events; they are delivered, in call order, in the
// event phase of the next frame. Keys and pads go through the same balancing
// and focus rules as the desktop's.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessConfig.h"
#include "platform/display/TileCallLog.h"

namespace platform::display {
class BitmapData;
}

namespace platform::backend::headless {

class Harness {
 public:
  explicit Harness(HeadlessConfig config = {});
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  HeadlessBackend& backend() { return *backend_; }

  // Advances the clock by ms (negative counts as 0) and the audio device with
  // it, then runs one iteration.
  void frame(double ms);
  // n iterations on the stage's own schedule: frame k at t0 + floor(k * 1000 /
  // frameRate), t0 being the clock at the first call (33, 33, 34 ms at 30 a
  // second). A clock already past a deadline runs that frame at once; more than
  // a period past re-bases the schedule.
  void frames(int32_t n);
  // Clock and audio only, no iteration.
  void advanceClock(double ms);
  // The clock as Lib::getTimer() reads it.
  int32_t now() const;

  // A key of the key table by key code, with its char code and location;
  // codes outside the table send nothing.
  void keyDown(int32_t keyCode);
  void keyUp(int32_t keyCode);
  // A raw pair, as an OS might send it.
  void keyEvent(bool down, int32_t charCode, int32_t keyCode);

  void padAdded(int32_t device);
  void padRemoved(int32_t device);
  void padButton(int32_t device, int32_t id, bool down);
  void padAxes(int32_t device, const std::vector<double>& values, int32_t changedAxis = 0);
  void padHat(int32_t device, double x, double y);
  void padBall(int32_t device, double dx, double dy);

  void focus(bool hasFocus);
  // A side below 1 is a minimised window: the stage keeps its size.
  void resize(int32_t width, int32_t height);
  void pointerMove(double x, double y);
  void pointerDown();
  void pointerUp();
  // As the window's close button.
  void requestQuit();

  // The retained display list rendered now, as the desktop would have
  // presented it after the last iteration: a new opaque bitmap of the stage
  // size, within the bitmap limits as the loop's frame is (1 by 1 before
  // Lib::create).
  Ref<display::BitmapData> renderFrame();
  // That frame as a PNG file; raises PlatformError when the file cannot be written.
  void writeFramePng(const std::string& path);

  // With logTileCalls: every drawTiles call since the current frame began.
  const std::vector<display::TileCall>& tileCalls() const;

  // With captureAudio: the interleaved stereo samples mixed so far.
  const std::vector<float>& capturedAudio() const { return backend_->virtualAudio().captured(); }
  void clearCapturedAudio() { backend_->virtualAudio().clearCaptured(); }

  // Every URL that getURL accepted.
  const std::vector<std::string>& openedUrls() const { return backend_->openedUrls(); }
  // Lib::exit was called or a quit request was delivered.
  bool quitRequested() const;

  // The slot store's files: the bytes of a file or none,
  // every file name, planting a file, and making later writes fail.
  std::optional<std::vector<uint8_t>> storedFile(const std::string& fileName);
  std::vector<std::string> storedFileNames();
  void putStoredFile(const std::string& fileName, std::vector<uint8_t> bytes);
  void failStorage(bool fail);

  // Queues a value that Random::next01() returns before the seeded generator.
  void pushRandom(double value) { backend_->pushRandom(value); }

 private:
  void key(bool down, int32_t charCode, int32_t keyCode, int32_t location);

  HeadlessBackend* backend_ = nullptr;  // owned by the Context
  bool scheduled_ = false;
  bool shift_ = false, ctrl_ = false, alt_ = false;
};

}  // namespace platform::backend::headless
