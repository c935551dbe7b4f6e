#pragma once
// Decodes Ogg Vorbis bytes in memory to 16-bit PCM at 44,100 Hz (internal).
//
// Mono and stereo are kept; more channels keep the first two. Other rates are
// converted by linear interpolation. Nothing throws through the decoder's
// callbacks: failures come back as a message.
//
// Outside bytes cost bounded work: a rate outside MIN_RATE to MAX_RATE is
// refused before anything is decoded, and decoding stops as soon as the
// samples would pass MAX_BYTES at 44,100 Hz, so a refusal costs no more than
// the cap (the longest game sound, 154 s of mono, is about 13.6 MB).
//
// A sound at 44,100 Hz whose samples would pass STREAM_BYTES is decoded only
// to measure it (and to refuse it as any other): the mixer reads it from its
// bytes as it plays, so its samples are never held whole.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/media/PcmData.h"

namespace platform::media {

class VorbisDecoder {
 public:
  static constexpr long MIN_RATE = 8000;
  static constexpr long MAX_RATE = 192000;
  static constexpr std::size_t MAX_BYTES = std::size_t(64) << 20;
  static constexpr std::size_t STREAM_BYTES = std::size_t(2) << 20;

  // Fills `out` and returns true, or returns false with `error` set.
  // `maxBytes`, `streamAbove`: the cap and the streaming threshold (tests
  // show the rules with smaller ones).
  static bool decode(const uint8_t* bytes, size_t size, PcmData& out, std::string& error,
                     size_t maxBytes = MAX_BYTES, size_t streamAbove = STREAM_BYTES);
  // Linear interpolation of interleaved samples from `rate` to 44,100 Hz.
  static std::vector<int16_t> resample(const std::vector<int16_t>& samples, int channels, long rate);
};

}  // namespace platform::media
