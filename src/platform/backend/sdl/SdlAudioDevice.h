#pragma once
// The desktop's sound output (internal): SDL's audio thread pulls blocks of
// 1,024 stereo float frames from the mixer.

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/media/AudioDevice.h"
#include "platform/media/Mixer.h"

namespace platform::backend::sdl {

class SdlAudioDevice : public media::AudioDevice {
 public:
  ~SdlAudioDevice() override;

  // Opens the default output device; false (with SDL's reason in `error`) when none opens.
  bool open(std::shared_ptr<media::Mixer> mixer, std::string& error);
  void close() override;
  // SDL's own thread keeps the time.
  void advanceTo(double) override {}

 private:
  static void SDLCALL fill(void* user, Uint8* stream, int length);

  SDL_AudioDeviceID device_ = 0;
  std::shared_ptr<media::Mixer> mixer_;
};

}  // namespace platform::backend::sdl
