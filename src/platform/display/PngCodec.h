#pragma once
// PNG to and from straight 0xAARRGGBB pixels (internal).
//
// Stored 8-bit values come out unchanged: no gamma or colour management is
// applied, whatever chunks the file carries. Recently decoded images are
// cached by content in the platform context, so the same bytes (the atlas, cut
// many times a screen) decode only once.
//
// Outside bytes cost bounded work: ancillary chunks are skipped unread, an
// image larger than its bytes could inflate to is refused before its pixels
// are made, and libpng's own memory has a budget beside the pixels.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::display {

class PngCodec {
 public:
  static constexpr int32_t MAX_SIDE = 16384;
  static constexpr int64_t MAX_PIXELS = int64_t(1) << 26;
  // What libpng may hold of its own during one decode.
  static constexpr std::size_t LIBPNG_BUDGET = std::size_t(4) << 20;
  // Pixels and encoded bytes the decode cache keeps at most.
  static constexpr std::size_t CACHE_BUDGET = std::size_t(32) << 20;

  struct Image {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;  // row by row
  };

  // Decodes into `out` (a copy of its own); false when the bytes are not a
  // PNG image within the size limits.
  static bool decode(const uint8_t* bytes, std::size_t size, Image& out);
  // What the decode cache holds now, in bytes.
  static std::size_t cachedBytes();
  // 8-bit RGBA PNG bytes of the pixels; empty when libpng fails.
  static std::vector<uint8_t> encode(const uint32_t* pixels, int32_t width, int32_t height);
};

}  // namespace platform::display
