#pragma once
// The engine's built-in assets: the names of its two fonts, the registration
// of the embedded default font, the engine logo as vector shapes and two thin
// asset loaders. Static members only.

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

}  // namespace vorn::system
