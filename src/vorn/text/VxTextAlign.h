#pragma once
// The alignment texts a text sprite accepts; an alignment is a string, and
// these only name the four values the platform knows.

#include "platform/text/TextFormatAlign.h"
#include "runtime/Object.h"

namespace vorn::text {

class VxTextAlign : public runtime::Object {
  VORN_CLASS()
 public:
  static constexpr const char* LEFT = platform::text::TextFormatAlign::LEFT;
  static constexpr const char* CENTER = platform::text::TextFormatAlign::CENTER;
  static constexpr const char* RIGHT = platform::text::TextFormatAlign::RIGHT;
  static constexpr const char* JUSTIFY = platform::text::TextFormatAlign::JUSTIFY;

  VxTextAlign() = delete;  // no instances

  // Registers the class, so that its constants can be found by name.
  static void staticInit();
};

}  // namespace vorn::text
