#pragma once
// Paragraph alignments; "justify" is drawn as "left".

namespace platform::text {

struct TextFormatAlign {
  static constexpr const char* LEFT = "left";
  static constexpr const char* CENTER = "center";
  static constexpr const char* RIGHT = "right";
  static constexpr const char* JUSTIFY = "justify";
};

}  // namespace platform::text
