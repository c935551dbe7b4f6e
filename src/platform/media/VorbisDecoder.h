#pragma once
// Decodes Ogg Vorbis bytes in memory to 16-bit PCM at 44,100 Hz (internal).
//
// Mono and stereo are kept; more channels keep the first two. Other rates are
// converted by linear interpolation. Nothing throws through the decoder's
// callbacks: failures come back as a message.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/media/PcmData.h"

namespace platform::media {

class VorbisDecoder {
 public:
  static constexpr int64_t MAX_FRAMES = int64_t{3600} * PcmData::RATE;

  // Fills `out` and returns true, or returns false with `error` set.
  static bool decode(const uint8_t* bytes, size_t size, PcmData& out, std::string& error);
  // Linear interpolation of interleaved samples from `rate` to 44,100 Hz.
  static std::vector<int16_t> resample(const std::vector<int16_t>& samples, int channels, long rate);
};

}  // namespace platform::media
