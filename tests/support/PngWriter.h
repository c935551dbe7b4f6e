#pragma once
// PNG files written by hand, for the decoder's tests, its benchmarks and the
// fuzz seeds: every colour type, depth, chunk and the interlaced layout can be
// chosen freely, and files the encoder would never write can be made.

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace png_writer {

using Bytes = std::vector<uint8_t>;

// Samples are given per pixel, row by row.
struct PngPlan {
  uint32_t width = 1, height = 1;
  uint8_t depth = 8;
  uint8_t colourType = 6;  // 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA
  bool interlaced = false;
  std::vector<uint16_t> samples;  // none: every sample is 0
  std::vector<std::pair<std::string, Bytes>> chunks;  // placed before the image data
};

inline void put32(Bytes& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}

inline void chunk(Bytes& out, const std::string& type, const Bytes& body) {
  put32(out, uint32_t(body.size()));
  Bytes typed(type.begin(), type.end());
  typed.insert(typed.end(), body.begin(), body.end());
  out.insert(out.end(), typed.begin(), typed.end());
  put32(out, uint32_t(crc32(0, typed.data(), uInt(typed.size()))));
}

inline int channelsOf(uint8_t colourType) {
  switch (colourType) {
    case 2:
      return 3;
    case 4:
      return 2;
    case 6:
      return 4;
    default:
      return 1;
  }
}

// One unfiltered scanline of the pixels (x0 + k * dx, y).
inline void scanline(const PngPlan& s, uint32_t y, uint32_t x0, uint32_t dx, Bytes& raw) {
  raw.push_back(0);
  int channels = channelsOf(s.colourType);
  uint32_t bits = 0, nbits = 0;
  for (uint32_t x = x0; x < s.width; x += dx)
    for (int c = 0; c < channels; ++c) {
      uint16_t v = s.samples.empty() ? 0 : s.samples[(size_t(y) * s.width + x) * channels + c];
      if (s.depth == 16) {
        raw.push_back(uint8_t(v >> 8));
        raw.push_back(uint8_t(v));
        continue;
      }
      bits = bits << s.depth | v;
      nbits += s.depth;
      if (nbits == 8) {
        raw.push_back(uint8_t(bits));
        bits = nbits = 0;
      }
    }
  if (nbits > 0) raw.push_back(uint8_t(bits << (8 - nbits)));
}

inline Bytes makePng(const PngPlan& s) {
  Bytes raw;
  if (!s.interlaced) {
    for (uint32_t y = 0; y < s.height; ++y) scanline(s, y, 0, 1, raw);
  } else {
    const uint32_t passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                   {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    for (const auto& p : passes) {
      if (p[0] >= s.width || p[1] >= s.height) continue;  // an empty pass is left out
      for (uint32_t y = p[1]; y < s.height; y += p[3]) scanline(s, y, p[0], p[2], raw);
    }
  }
  uLongf zippedSize = compressBound(uLong(raw.size()));
  Bytes zipped(zippedSize);
  compress2(zipped.data(), &zippedSize, raw.data(), uLong(raw.size()), 9);
  zipped.resize(zippedSize);

  Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes ihdr;
  put32(ihdr, s.width);
  put32(ihdr, s.height);
  ihdr.insert(ihdr.end(), {s.depth, s.colourType, 0, 0, uint8_t(s.interlaced ? 1 : 0)});
  chunk(out, "IHDR", ihdr);
  for (const auto& [type, body] : s.chunks) chunk(out, type, body);
  chunk(out, "IDAT", zipped);
  chunk(out, "IEND", {});
  return out;
}

}  // namespace png_writer
