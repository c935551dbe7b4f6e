#pragma once
// The engine's built-in assets: the names of its two fonts, the registration
// of the embedded default font, the engine logo as vector shapes and two thin
// asset loaders. Static members only.

#include <cstdint>
#include <string>

#include "runtime/Ref.h"

namespace runtime {
class ClassInfo;
}
namespace platform::display {
class BitmapData;
class Graphics;
}  // namespace platform::display
namespace platform::media {
class Sound;
}

namespace vorn::system {

class VxAssets {
 public:
  VxAssets() = delete;

  // Read when a text object is built, so a change affects later texts only.
  static inline std::string FONT_DEFAULT;
  static inline std::string FONT_DEBUGGER;

  // Registers the default font; runs before any text is drawn.
  static void init();
  // The 100 x 100 logo at the canvas origin, over whatever the canvas holds.
  static void drawLogo(platform::display::Graphics& graphics);
  // Always a fresh bitmap: the platform's asset cache is bypassed.
  static runtime::Ref<platform::display::BitmapData> getBitmapData(const std::string& id);
  // The id without extension; the engine's sounds are Ogg files.
  static runtime::Ref<platform::media::Sound> getSound(const std::string& id);

  static const runtime::ClassInfo& staticClass();
  static void staticInit();
};

// The logo shape by shape, as the splash animates it.
namespace detail {

// The logo's shapes in drawing order: the centre diamond, then the corners
// top left, top right, bottom left, bottom right.
inline constexpr int32_t LOGO_PARTS = 5;
// One shape moved by (dx, dy); a part out of range draws nothing.
void drawLogoPart(platform::display::Graphics& graphics, int32_t part, double dx, double dy);
// The RGB fill of a shape; 0 out of range.
uint32_t logoColor(int32_t part);

}  // namespace detail

}  // namespace vorn::system
