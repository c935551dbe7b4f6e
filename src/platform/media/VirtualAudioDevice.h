#pragma once
// An audio device without sound output (internal): the headless backend's, and
// the SDL backend's when no sound device opens. It only keeps time; mixing on
// this clock comes with the sound code.

#include "platform/media/AudioDevice.h"

namespace platform::media {

class VirtualAudioDevice : public AudioDevice {
 public:
  void close() override;
  void advanceTo(double ms) override;

  double timeMs() const { return timeMs_; }
  bool closed() const { return closed_; }

 private:
  double timeMs_ = 0;
  bool closed_ = false;
};

}  // namespace platform::media
