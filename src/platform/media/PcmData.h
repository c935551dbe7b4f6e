#pragma once
// Decoded sound data (internal): 16-bit samples at 44,100 Hz, read-only and
// shared by every sound made from the same bytes and by the mixer thread.
// A long sound holds only its length: the mixer decodes it from `source` as
// it plays.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/EncodedBytes.h"

namespace platform::media {

struct PcmData {
  static constexpr int32_t RATE = 44100;

  int32_t channels = 1;          // 1 or 2
  std::vector<int16_t> samples;  // interleaved; empty when streamed
  int64_t streamFrames = 0;      // the length of a streamed sound
  std::string title, artist;     // Vorbis comments TITLE and ARTIST
  // The encoded bytes, which tell two sounds of the same bytes apart from a
  // CRC collision (and which a streamed sound plays from); they go when the
  // samples go.
  EncodedBytes source;

  bool streamed() const { return streamFrames > 0; }
  int64_t frames() const {
    if (streamed()) return streamFrames;
    return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0;
  }
};

using PcmRef = std::shared_ptr<const PcmData>;

}  // namespace platform::media
