// PNG decoding. A decoded image keeps within the size limits, and one small
// enough to check quickly encodes and decodes back to the same pixels.

#include "platform/display/PngCodec.h"
#include "support/FuzzInput.h"

using platform::display::PngCodec;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PngCodec::Image image;
  if (!PngCodec::decode(data, size, image)) return 0;
  fuzz::check(image.width >= 1 && image.width <= PngCodec::MAX_SIDE, "the width is within the limits");
  fuzz::check(image.height >= 1 && image.height <= PngCodec::MAX_SIDE, "the height is within the limits");
  fuzz::check(image.pixels.size() == std::size_t(image.width) * std::size_t(image.height), "one pixel per place");
  if (image.pixels.size() > 65536) return 0;
  std::vector<uint8_t> again = PngCodec::encode(image.pixels.data(), image.width, image.height);
  PngCodec::Image back;
  fuzz::check(PngCodec::decode(again.data(), again.size(), back), "an encoded image decodes");
  fuzz::check(back.pixels == image.pixels, "an encoded image decodes to the same pixels");
  return 0;
}
