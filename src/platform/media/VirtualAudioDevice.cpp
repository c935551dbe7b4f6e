#include "platform/media/VirtualAudioDevice.h"

namespace platform::media {

void VirtualAudioDevice::close() { closed_ = true; }

void VirtualAudioDevice::advanceTo(double ms) {
  // Time never runs backwards, and a closed device stays where it stopped.
  if (!closed_ && ms > timeMs_) timeMs_ = ms;
}

}  // namespace platform::media
