#pragma once
// Decodes a written sound and holds it to the rules every shipped sound obeys.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Sound.h"

namespace sfx {

struct Decoded {
  int channels = 0;
  long rate = 0;
  uint32_t serial = 0;
  std::vector<std::string> comments;
  std::vector<float> samples;
};

// Throws std::runtime_error when the bytes are not a readable Ogg Vorbis stream.
Decoded decodeOgg(std::span<const uint8_t> bytes);

struct CheckResult {
  std::vector<std::string> fails;  // every broken rule, one line each
  double tailDb = 0;     // peak of the last 5 ms (the last 50 ms for Walk)
  double seam = 0;       // loops: the step from the last sample to the first
  double seamLimit = 0;  // loops: the 99.9th percentile of all steps
};

// With the synthesised samples it also compares the decoded level with them.
CheckResult checkSound(const SoundSpec& spec, const Decoded& d, std::span<const float> synthesised = {});

}  // namespace sfx
