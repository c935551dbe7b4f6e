#pragma once
// An audio device without sound output (internal): the headless backend's, and
// the SDL backend's when no sound device opens. Advancing it from t0 to t1 ms
// mixes floor(t1 * 44.1) - floor(t0 * 44.1) frames as one block, so positions,
// repetitions and completions follow the clock exactly; tests may keep the samples.

#include <vector>

#include "platform/media/AudioDevice.h"

namespace platform::media {

class VirtualAudioDevice : public AudioDevice {
 public:
  void close() override;
  void advanceTo(double ms) override;

  double timeMs() const { return timeMs_; }
  bool closed() const { return closed_; }

  // Keep every mixed sample (interleaved stereo).
  void setCapture(bool on) { capture_ = on; }
  const std::vector<float>& captured() const { return captured_; }
  void clearCaptured() { captured_.clear(); }

 private:
  double timeMs_ = 0;
  bool closed_ = false;
  bool capture_ = false;
  std::vector<float> block_;
  std::vector<float> captured_;
};

}  // namespace platform::media
