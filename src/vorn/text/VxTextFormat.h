#pragma once
// A stretch of a text sprite's characters with its own colour, weight, slant
// and border colour. The sprite it is added to owns it and destroys it when
// its ranges are cleared or the sprite is destroyed.

#include <cstdint>
#include <optional>

#include "platform/text/TextFormat.h"
#include "runtime/Object.h"
#include "vorn/util/IVxDestroyable.h"

namespace vorn::text {

class VxTextFormat : public runtime::Object, public util::IVxDestroyable {
  VORN_CLASS()
 public:
  uint32_t borderColor = 0;  // 24-bit: the range's colour in the border passes
  int32_t start = -1;        // first character; -1 is handed to the platform as it is
  int32_t end = -1;          // end of the stretch handed to the platform
  // Colour, bold and italic only; every other field stays unset. Empty once destroyed.
  std::optional<platform::text::TextFormat> format;

  // Colours lose their alpha byte; an unset colour is black, not the sprite's
  // colour. Negative bounds leave start and end at -1.
  void init(std::optional<uint32_t> fontColor = std::nullopt, std::optional<bool> bold = std::nullopt,
            std::optional<bool> italic = std::nullopt, std::optional<uint32_t> borderColor = std::nullopt,
            int32_t start = -1, int32_t end = -1);

  void destroy() override;
};

}  // namespace vorn::text
