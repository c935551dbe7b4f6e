#include "vorn/system/VxAssets.h"

#include "platform/assets/Assets.h"
#include "platform/assets/EmbeddedResources.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/media/Sound.h"
#include "platform/text/Font.h"
#include "runtime/Reflect.h"
#include "vorn/EngineResources.h"
#include "vorn/system/FontDefault.h"
#include "vorn/system/GraphicLogo.h"

namespace vorn::system {

namespace {

struct LogoShape {
  uint32_t color;
  int count;
  double points[9][2];
};

// The centre diamond, then the four corners; each corner shares its inner
// edges with the diamond and leaves a notch in the middle of each side.
constexpr LogoShape kLogo[detail::LOGO_PARTS] = {
    {0x00B922, 9, {{50, 13}, {51, 13}, {87, 50}, {87, 51}, {51, 87}, {50, 87}, {13, 51}, {13, 50}, {50, 13}}},
    {0xFFC132, 6, {{0, 0}, {25, 0}, {50, 13}, {13, 50}, {0, 25}, {0, 0}}},
    {0xF5274E, 6, {{100, 0}, {75, 0}, {51, 13}, {87, 50}, {100, 25}, {100, 0}}},
    {0x3641FF, 6, {{0, 100}, {25, 100}, {50, 87}, {13, 51}, {0, 75}, {0, 100}}},
    {0x04CDFB, 6, {{100, 100}, {75, 100}, {51, 87}, {87, 51}, {100, 75}, {100, 100}}},
};

}  // namespace

void VxAssets::staticInit() {
  staticClass();
  // Both are reached by name only.
  FontDefault::staticClass();
  GraphicLogo::staticClass();
  FONT_DEFAULT = "Vorn Pixel Small";
  FONT_DEBUGGER = "Arial";
}

void VxAssets::init() {
  // The engine brings its own resources: a start-up that has not handed the
  // engine's table to the store yet still gets the font, logo and beep.
  const runtime::Ref<FontDefault> font = runtime::make<FontDefault>();
  if (!platform::assets::EmbeddedResources::has(font->resourceName()))
    platform::assets::EmbeddedResources::addTable(engineResources());
  platform::text::Font::registerFont(font);
}

void VxAssets::drawLogo(platform::display::Graphics& graphics) {
  for (int32_t part = 0; part < detail::LOGO_PARTS; ++part) detail::drawLogoPart(graphics, part, 0, 0);
}

void detail::drawLogoPart(platform::display::Graphics& graphics, int32_t part, double dx, double dy) {
  if (part < 0 || part >= LOGO_PARTS) return;
  const LogoShape& shape = kLogo[part];
  graphics.beginFill(shape.color);
  graphics.dedaTo(shape.points[0][0] + dx, shape.points[0][1] + dy);
  for (int i = 1; i < shape.count; ++i) graphics.lineTo(shape.points[i][0] + dx, shape.points[i][1] + dy);
  graphics.endFill();
}

uint32_t detail::logoColor(int32_t part) { return part >= 0 && part < LOGO_PARTS ? kLogo[part].color : 0; }

runtime::Ref<platform::display::BitmapData> VxAssets::getBitmapData(const std::string& id) {
  return platform::assets::Assets::getBitmapData(id, false);
}

runtime::Ref<platform::media::Sound> VxAssets::getSound(const std::string& id) {
  return platform::assets::Assets::getSound(id + ".ogg");
}

}  // namespace vorn::system
