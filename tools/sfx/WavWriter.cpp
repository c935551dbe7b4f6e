/*
 * Builds a whole 16-bit mono PCM WAV file in memory, a 44-byte header and then the samples, with
 * each number low byte first on any host.
 */
#include "WavWriter.h"

#include <string_view>

#include "Math.h"

namespace sfx {

std::vector<uint8_t> encodeWav(std::span<const float> samples) {
  std::vector<uint8_t> out;
  auto text = [&](std::string_view s) { out.insert(out.end(), s.begin(), s.end()); };
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  text("RIFF");
  u32(36 + data);
  text("WAVEfmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  text("data");
  u32(data);
  for (float f : samples) {
    double v = f * 32767.0;
    // Clamping first keeps the rounded value inside int16_t: 1.0 gives 32767, -1.0 gives -32767
    // and 1.5 stops at 32767.
    v = v > 32767.0 ? 32767.0 : (v < -32768.0 ? -32768.0 : v);
    int s = static_cast<int>(v >= 0 ? v + 0.5 : v - 0.5);
    u16(static_cast<uint16_t>(static_cast<int16_t>(s)));
  }
  return out;
}

}  // namespace sfx
