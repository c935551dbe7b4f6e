/*
 * Fills a range's platform format from optional inputs and empties it on destroy; running init
 * again starts from unset bounds and a new format.
 */
#include "vorn/text/VxTextFormat.h"


namespace vorn::text {

void VxTextFormat::init(std::optional<uint32_t> fontColor, std::optional<bool> bold, std::optional<bool> italic,
                        std::optional<uint32_t> borderColor_, int32_t start_, int32_t end_) {
  start = -1;
  end = -1;
  const uint32_t font = fontColor ? *fontColor & 0xFFFFFF : 0;
  const uint32_t border = borderColor_ ? *borderColor_ & 0xFFFFFF : 0;
  format = platform::text::TextFormat();
  // Masked to 24 bits, the colour fits the signed field.
  format->color = static_cast<int32_t>(font);
  format->bold = bold;
  format->italic = italic;
  if (start_ > -1) start = start_;
  if (end_ > -1) end = end_;
  borderColor = border;
}

void VxTextFormat::destroy() { format.reset(); }

}  // namespace vorn::text
