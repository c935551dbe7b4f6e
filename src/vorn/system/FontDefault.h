#pragma once
// The engine's default pixel font ("Vorn Pixel Small"), an embedded TrueType
// resource that the platform's font registry opens by resource name.

#include <optional>
#include <string>

#include "platform/text/Font.h"
#include "runtime/Object.h"

namespace vorn::system {

class FontDefault : public platform::text::Font {
  VORN_CLASS()
 public:
  void init(std::string filename = "", std::optional<platform::text::FontStyle> style = std::nullopt,
            std::optional<platform::text::FontType> type = std::nullopt) {
    platform::text::Font::init(std::move(filename), style, type);
  }

  // The class's static resourceName, as the platform's font registry reads it.
  std::string resourceName() const override;

 private:
  static constexpr const char* kResourceName = "font_vorn_system__VxAssets_FontDefault";
};

}  // namespace vorn::system
