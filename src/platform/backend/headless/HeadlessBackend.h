#pragma once
// The backend without a window (internal): a virtual clock, events a test
// queues, a virtual audio device, an in-memory or folder slot store, a seeded
// random source, and URLs recorded instead of opened. The Harness drives it.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/backend/Backend.h"
#include "platform/backend/headless/HeadlessConfig.h"
#include "platform/media/VirtualAudioDevice.h"

namespace platform::backend::headless {

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(HeadlessConfig config = {});
  ~HeadlessBackend() override;

  Size open(const WindowRequest& request) override;
  // Returns at once: the test drives every iteration.
  void run(FrameLoop& loop) override;
  void pollEvents(std::vector<BackendEvent>& out) override;
  double nowMs() override { return clockMs_; }
  // Queues a size change to the display size (full screen) or back to the
  // windowed size, as the OS would report it.
  void setDisplayState(display::StageDisplayState state) override;
  void present(const display::BitmapData& frame) override;
  bool wantsFrame() override { return config_.presentFrames; }
  media::AudioDevice& audio() override { return audio_; }
  void closeAudio() override { audio_.close(); }
  storage::SlotStore& slotStore() override;
  SoundDecoding soundDecoding() const override { return config_.soundDecoding; }
  // Pushed values first, then the seeded generator.
  double random01() override;
  void openURL(const std::string& url) override { openedUrls_.push_back(url); }

  // The test's side.
  const HeadlessConfig& config() const { return config_; }
  bool opened() const { return opened_; }
  // What the program asked for when it opened the window.
  const WindowRequest& request() const { return request_; }
  void queue(BackendEvent event) { queue_.push_back(std::move(event)); }
  // Moves the clock forward (never back) and the audio device with it.
  void advanceClock(double ms);
  void pushRandom(double value) { pushed_.push_back(value); }
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  display::StageDisplayState displayState() const { return displayState_; }
  // The size the window has while not full screen.
  Size windowedSize() const { return windowed_; }
  void setWindowedSize(Size size) { windowed_ = size; }
  media::VirtualAudioDevice& virtualAudio() { return audio_; }
  // With presentFrames: the last frame presented (null before the first) and how many were.
  const Ref<const display::BitmapData>& presented() const { return presented_; }
  int32_t presentCount() const { return presentCount_; }

 private:
  HeadlessConfig config_;
  bool opened_ = false;
  WindowRequest request_;
  double clockMs_ = 0;
  std::deque<BackendEvent> queue_;
  media::VirtualAudioDevice audio_;
  std::unique_ptr<storage::SlotStore> store_;
  uint64_t random_ = 1;
  std::deque<double> pushed_;
  std::vector<std::string> openedUrls_;
  display::StageDisplayState displayState_ = display::StageDisplayState::NORMAL;
  Size windowed_;
  Ref<const display::BitmapData> presented_;
  int32_t presentCount_ = 0;
};

}  // namespace platform::backend::headless
