#include "platform/media/VirtualAudioDevice.h"

#include <cmath>

#include "platform/media/MediaState.h"

namespace platform::media {

namespace {
constexpr double kMaxBlock = 65536;
}

void VirtualAudioDevice::close() { closed_ = true; }

void VirtualAudioDevice::advanceTo(double ms) {
  // Time never runs backwards, and a closed device stays where it stopped.
  if (closed_ || !(ms > timeMs_)) return;
  double from = std::floor(timeMs_ * 441 / 10), to = std::floor(ms * 441 / 10);
  timeMs_ = ms;
  if (!(to > from)) return;
  // One block per advance, split only for long jumps; once nothing plays and
  // nothing is kept, the rest is silence and needs no mixing.
  double left = to - from;
  Mixer& mixer = *MediaState::get().mixer;
  while (left > 0) {
    auto frames = static_cast<size_t>(left < kMaxBlock ? left : kMaxBlock);
    block_.resize(2 * frames);
    mixer.mix(block_.data(), frames);
    if (capture_) captured_.insert(captured_.end(), block_.begin(), block_.end());
    left -= static_cast<double>(frames);
    if (!capture_ && mixer.playingCount() == 0) break;
  }
}

}  // namespace platform::media
