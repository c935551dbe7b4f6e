#pragma once
// 16-bit mono WAV copies, only for listening.

#include <cstdint>
#include <span>
#include <vector>

namespace sfx {

std::vector<uint8_t> encodeWav(std::span<const float> samples);

}  // namespace sfx
