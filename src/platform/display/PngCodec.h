#pragma once
// PNG to and from straight 0xAARRGGBB pixels (internal).
//
// Stored 8-bit values come out unchanged: no gamma or colour management is
// applied, whatever chunks the file carries. Decoded images are cached by
// content in the platform context, so the same bytes decode only once.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::display {

class PngCodec {
 public:
  static constexpr int32_t MAX_SIDE = 16384;
  static constexpr int64_t MAX_PIXELS = int64_t(1) << 26;

  struct Image {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;  // row by row
  };

  // Decodes into `out` (a copy of its own); false when the bytes are not a
  // PNG image within the size limits.
  static bool decode(const uint8_t* bytes, std::size_t size, Image& out);
  // 8-bit RGBA PNG bytes of the pixels; empty when libpng fails.
  static std::vector<uint8_t> encode(const uint32_t* pixels, int32_t width, int32_t height);
};

}  // namespace platform::display
