/*
 * Plays a Mixer through SDL's default output, from open() until close() or destruction.
 */
#include "platform/backend/sdl/SdlAudioDevice.h"

namespace platform::backend::sdl {

SdlAudioDevice::~SdlAudioDevice() { close(); }

bool SdlAudioDevice::open(std::shared_ptr<media::Mixer> mixer, std::string& error) {
  mixer_ = std::move(mixer);
  SDL_AudioSpec want{};
  want.freq = media::PcmData::RATE;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudioDevice::fill;
  // SDL gets a bare pointer, so mixer_ has to keep the mixer alive while the device is open;
  // close() therefore releases it last.
  want.userdata = mixer_.get();
  SDL_AudioSpec obtained{};
  // No allowed changes: SDL converts to whatever the hardware wants.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &obtained, 0);
  if (device_ == 0) {
    error = SDL_GetError();
    mixer_.reset();
    return false;
  }
  // SDL opens a device paused; the callback starts running from here.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioDevice::close() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);  // waits for the callback to return
    device_ = 0;
  }
  mixer_.reset();
}

void SDLCALL SdlAudioDevice::fill(void* user, Uint8* stream, int length) {
  auto* mixer = static_cast<media::Mixer*>(user);
  // The length is in bytes, 8 to a stereo float frame: 8,192 bytes make 1,024 frames.
  mixer->mix(reinterpret_cast<float*>(stream), static_cast<size_t>(length) / (2 * sizeof(float)));
}

}  // namespace platform::backend::sdl
