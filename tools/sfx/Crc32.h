#pragma once
// The common CRC-32 (reflected, polynomial 0xEDB88320); names the Ogg stream.

#include <cstdint>
#include <string_view>

namespace sfx {

constexpr uint32_t crc32(std::string_view text) {
  uint32_t c = 0xFFFFFFFFu;
  for (char ch : text) {
    c ^= static_cast<uint8_t>(ch);
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

}  // namespace sfx
