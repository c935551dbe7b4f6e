#pragma once
// Changing the header of a real Ogg Vorbis file, for the decoder's tests and
// benchmarks: the rate its identification header gives, and the granule
// position of its last page (where the length the stream declares ends),
// with every page's check sum made right again.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace ogg_patch {

// The Ogg page check: CRC-32 with polynomial 0x04C11DB7, unreflected, over the
// page with its check field zeroed.
inline uint32_t crc(const uint8_t* p, size_t n) {
  uint32_t c = 0;
  for (size_t i = 0; i < n; ++i) {
    c ^= uint32_t(p[i]) << 24;
    for (int k = 0; k < 8; ++k) c = c & 0x80000000u ? (c << 1) ^ 0x04C11DB7u : c << 1;
  }
  return c;
}

// Where each page starts, and how long it is.
inline std::vector<std::pair<size_t, size_t>> pages(const std::vector<uint8_t>& b) {
  std::vector<std::pair<size_t, size_t>> out;
  for (size_t at = 0; at + 27 <= b.size();) {
    size_t length = 27 + b[at + 26];
    for (size_t i = 0; i < b[at + 26]; ++i) length += b[at + 27 + i];
    out.push_back({at, length});
    at += length;
  }
  return out;
}

// `rate`: the identification packet's rate, at byte 40 (after the first
// page's header, "\x01vorbis", the version and the channel count).
// `declaredFrames`, when not negative: the last page's granule position.
inline std::vector<uint8_t> patched(std::vector<uint8_t> b, uint32_t rate, int64_t declaredFrames = -1) {
  for (int i = 0; i < 4; ++i) b[40 + i] = uint8_t(rate >> (8 * i));
  if (declaredFrames >= 0) {
    size_t last = pages(b).back().first;
    for (int i = 0; i < 8; ++i) b[last + 6 + i] = uint8_t(uint64_t(declaredFrames) >> (8 * i));
  }
  for (auto [at, length] : pages(b)) {
    std::fill(b.begin() + at + 22, b.begin() + at + 26, 0);
    uint32_t c = crc(b.data() + at, length);
    for (int i = 0; i < 4; ++i) b[at + 22 + i] = uint8_t(c >> (8 * i));
  }
  return b;
}

}  // namespace ogg_patch
