#pragma once
// The desktop backend (internal): an SDL window with a renderer that shows the
// software-rendered frame 1:1, SDL input, the real clock and the save folder
// SDL names for the package.

#include <SDL.h>

#include <cstdint>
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
  // Desktop full screen for either full-screen state (no mode change).
  void setDisplayState(display::StageDisplayState state) override;
  void present(const display::BitmapData& frame) override;
  bool wantsFrame() override { return !minimized_; }
  media::AudioDevice& audio() override;
  void closeAudio() override;
  // The folder SDL gives for the package's company and file name, asked once.
  storage::SlotStore& slotStore() override;
  double random01() override;
  void openURL(const std::string& url) override;

  // For the smoke test: keep a copy of each presented frame as the renderer
  // holds it just before showing it (ARGB, drawable size, row by row).
  void captureFrames(bool on) { capture_ = on; }
  const std::vector<uint32_t>& capturedFrame() const { return captured_; }
  SDL_Window* window() const { return window_; }

 private:
  void waitUntil(double deadlineMs);
  void updatePointerScale();
  Size drawableSize() const;
  display::StageDisplayState windowState() const;

  bool sdlStarted_ = false;
  bool controllersStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  Size textureSize_;
  uint64_t counterOrigin_ = 0;
  double counterFrequency_ = 1;
  bool minimized_ = false;
  display::StageDisplayState fullState_ = display::StageDisplayState::FULL_SCREEN;
  // The window's place before it was spread over the display for full
  // screen, to put it back on leaving; none while it was not spread.
  std::optional<SDL_Rect> windowed_;
  SdlInput input_;
  std::unique_ptr<media::AudioDevice> audio_;
  media::VirtualAudioDevice* virtualAudio_ = nullptr;  // when audio_ keeps time only
  std::unique_ptr<storage::SlotStore> store_;
  std::optional<std::string> noFolder_;  // why SDL gave no folder
  uint64_t random_ = 0;
  bool capture_ = false;
  std::vector<uint32_t> captured_;
};

}  // namespace platform::backend::sdl
