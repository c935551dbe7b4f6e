#pragma once
// The desktop backend (internal): an SDL window that shows the
// software-rendered frame 1:1, SDL input, the real clock and the package's
// save folder.
//
// The frame reaches the screen through the window's own surface, a copy into
// memory the display server shares, where SDL offers one (it does on X11);
// otherwise through SDL's renderer, accelerated where it can be, as a
// streaming texture. Without a graphics driver that renderer is software
// OpenGL, costly to start and to run, while the surface costs a copy either
// way. VORN_PRESENT=surface or VORN_PRESENT=renderer forces a path.
// VORN_PRESENT_LOG=<file> writes the time of each present there (seconds on
// the monotonic clock, a line each), for the program benchmark.

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/backend/sdl/SdlInput.h"

namespace platform::media {
class VirtualAudioDevice;
}

namespace platform::backend::sdl {

class SdlBackend : public Backend {
 public:
  SdlBackend();
  ~SdlBackend() override;

  // Raises PlatformError("Lib.create: cannot open the window: <reason>").
  Size open(const WindowRequest& request) override;
  // Iterations on their deadlines until the loop finishes.
  void run(FrameLoop& loop) override;
  void pollEvents(std::vector<BackendEvent>& out) override;
  double nowMs() override;
  // Desktop full screen for either full-screen state (no mode change); asked
  // for before the first frame, made right after it.
  void setDisplayState(display::StageDisplayState state) override;
  void present(const display::BitmapData& frame) override;
  // The window's surface, when it has the frame's size and a 32-bit layout.
  uint32_t* frameTarget(int32_t width, int32_t height) override;
  void presentTarget() override;
  bool wantsFrame() override { return !minimized_; }
  media::AudioDevice& audio() override;
  void closeAudio() override;
  // The package's folder by the XDG rule (storage::SaveFolder), asked once.
  storage::SlotStore& slotStore() override;
  // By a worker, so that start-up does not wait for the sounds.
  SoundDecoding soundDecoding() const override { return SoundDecoding::Worker; }
  double random01() override;
  void openURL(const std::string& url) override;

  // For the smoke test: keep a copy of each presented frame as the window's
  // surface or the renderer holds it just before showing it (ARGB, drawable
  // size, row by row).
  void captureFrames(bool on) { capture_ = on; }
  const std::vector<uint32_t>& capturedFrame() const { return captured_; }
  SDL_Window* window() const { return window_; }
  // Which path presents: true for the window's surface, false for the renderer.
  bool presentsThroughSurface() const { return surface_; }

 private:
  void waitUntil(double deadlineMs);
  void openRenderer(uint32_t flags);
  void openAudio();
  void presentToSurface(const display::BitmapData& frame);
  void presentToRenderer(const display::BitmapData& frame);
  // After any frame is shown.
  void presented();
  void capture(SDL_Surface* out);
  void logPresent();
  // Whether an X window manager runs; true off X11, where SDL's own calls do not wait for one.
  bool windowManagerRuns() const;
  void applyDisplayState(display::StageDisplayState state);
  void updatePointerScale();
  Size drawableSize() const;
  display::StageDisplayState windowState() const;

  bool sdlStarted_ = false;
  bool controllersStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool surface_ = false;  // presenting through the window's surface
  uint32_t color_ = 0;    // the background, 0xRRGGBB, around a frame smaller than the window
  Size textureSize_;
  Size maxTexture_;  // the renderer's largest texture; 0: no limit given
  uint64_t counterOrigin_ = 0;
  double counterFrequency_ = 1;
  bool minimized_ = false;
  display::StageDisplayState fullState_ = display::StageDisplayState::FULL_SCREEN;
  // The window's place before it was spread over the display for full
  // screen, to put it back on leaving; none while it was not spread.
  std::optional<SDL_Rect> windowed_;
  // Full screen without a window manager: the window spread over the display
  // stands for it, as none would answer SDL's request.
  bool spreadFull_ = false;
  bool presented_ = false;
  std::optional<display::StageDisplayState> deferredState_;  // asked for before the first frame
  SdlInput input_;
  std::unique_ptr<media::AudioDevice> audio_;
  media::VirtualAudioDevice* virtualAudio_ = nullptr;  // when audio_ keeps time only
  std::unique_ptr<storage::SlotStore> store_;
  std::optional<std::string> noFolder_;  // why there is no folder
  uint64_t random_ = 0;
  std::FILE* presentLog_ = nullptr;
  SDL_Surface* target_ = nullptr;  // lent for the frame being drawn
  bool capture_ = false;
  std::vector<uint32_t> captured_;
};

}  // namespace platform::backend::sdl
