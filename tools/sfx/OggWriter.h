#pragma once
// Ogg Vorbis encoding of one mono 44,100 Hz sound (and, for the fuzz seeds,
// of interleaved frames of any channel count and rate).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace sfx {

struct OggSettings {
  float quality;
  uint32_t serial;
  std::string title;
};

// The whole file. Throws std::runtime_error when the encoder refuses the settings.
std::vector<uint8_t> encodeOgg(std::span<const float> samples, const OggSettings& settings);
std::vector<uint8_t> encodeOgg(std::span<const float> interleaved, int channels, long rate,
                               const OggSettings& settings);

}  // namespace sfx
