#pragma once
// What the common platform code needs of the system beneath it.
//
// Two implementations: the SDL window (backend/sdl) and the headless test
// backend (backend/headless). Everything else (stage, rasterizer, text, mixer,
// storage, assets) is shared, so both give identical frames, text and samples.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/BackendEvent.h"
#include "platform/display/StageDisplayState.h"

namespace platform {
class FrameLoop;
}
namespace platform::display {
class BitmapData;
}
namespace platform::media {
class AudioDevice;
}
namespace platform::storage {
class SlotStore;
}

namespace platform::backend {

struct WindowRequest {
  int32_t width = 0;  // window units
  int32_t height = 0;
  uint32_t color = 0;  // background, 0xRRGGBB
  uint32_t flags = 0;  // Lib::HARDWARE, RESIZABLE, VSYNC, ALLOW_SHADERS
  std::string title;
};

// When the sounds' bytes are decoded: as each sound is made, by a worker
// thread so that start-up does not wait for them, or only when something
// needs a sound's data (tests that hold the worker's part).
enum class SoundDecoding { AtLoad, Worker, Held };

struct Size {
  int32_t width = 0;
  int32_t height = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Opens the window (or nothing, headless); returns the drawable size.
  virtual Size open(const WindowRequest& request) = 0;
  // Runs the loop's iterations on their deadlines until quit (headless: returns at once).
  virtual void run(FrameLoop& loop) = 0;
  // Appends the events that arrived since the last call, in arrival order.
  virtual void pollEvents(std::vector<BackendEvent>& out) = 0;
  // Monotonic milliseconds since `open`.
  virtual double nowMs() = 0;
  virtual void setDisplayState(display::StageDisplayState state) = 0;
  // The frame is the stage's size, or its top-left part within the bitmap
  // limits; the backend shows the background beyond it.
  virtual void present(const display::BitmapData& frame) = 0;
  // Memory the loop may render the frame into in place of a framebuffer of
  // its own, so that showing it copies nothing: `width` by `height` opaque
  // pixels, row by row with no gap, shown as they are by presentTarget().
  // Null when there is none of that size and layout; the loop then renders
  // into its own framebuffer and calls present().
  virtual uint32_t* frameTarget(int32_t /*width*/, int32_t /*height*/) { return nullptr; }
  virtual void presentTarget() {}
  // Whether the loop should render and present this iteration: false while the
  // window is minimised, and for the headless backend unless its test asks
  // (it renders when the test reads the frame).
  virtual bool wantsFrame() { return true; }
  virtual media::AudioDevice& audio() = 0;
  // Stops the audio thread; called first by Context::stop.
  virtual void closeAudio() = 0;
  virtual storage::SlotStore& slotStore() = 0;
  virtual SoundDecoding soundDecoding() const { return SoundDecoding::AtLoad; }
  virtual double random01() = 0;
  virtual void openURL(const std::string& url) = 0;
};

}  // namespace platform::backend
