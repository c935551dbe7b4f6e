#pragma once
// The art of the full-screen frame: an atlas of the sprite frame and the
// world's tiles, and a line of text rendered once, as a text sprite keeps it.

#include <cstdint>

#include "bench/support/SpriteScene.h"
#include "platform/Ref.h"
#include "platform/assets/EmbeddedResources.h"
#include "platform/display/BitmapData.h"
#include "platform/text/Font.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "vorn/EngineResources.h"
#include "vorn/system/FontDefault.h"

namespace bench {

// The sprite at (0, 0); from x 24, 8 opaque 8 x 8 tiles, then 8 with holes.
inline platform::Ref<platform::display::BitmapData> fullFrameAtlas() {
  auto b = platform::make<platform::display::BitmapData>(24 + 16 * 8, 16, true, 0u);
  for (int32_t y = 0; y < 16; ++y)
    for (int32_t x = 0; x < 24; ++x) b->setPixel32(x, y, spriteTexel(x, y));
  for (int32_t t = 0; t < 16; ++t)
    for (int32_t y = 0; y < 8; ++y)
      for (int32_t x = 0; x < 8; ++x) {
        uint32_t v = 0xFF000000u | uint32_t(20 * t) << 16 | uint32_t(30 * x) << 8 | uint32_t(30 * y);
        if (t >= 8 && ((x + y + t) % 5 == 0 || y < (t % 4))) v = 0;
        b->setPixel32(24 + t * 8 + x, y, v);
      }
  return b;
}

// 150 x 12 pixels of score line in the engine's own font, made in the
// running platform (which is given the engine's resources if it lacks them).
inline platform::Ref<platform::display::BitmapData> fullFrameTextLine() {
  using namespace platform;
  const Ref<vorn::system::FontDefault> font = make<vorn::system::FontDefault>();
  if (!assets::EmbeddedResources::has(font->resourceName()))
    assets::EmbeddedResources::addTable(vorn::engineResources());
  text::Font::registerFont(font);
  auto field = make<text::TextField>();
  text::TextFormat format;
  format.font = "Vorn Pixel Small";
  format.size = 8;
  format.color = 0xFFFFFF;
  field->set_defaultTextFormat(format);
  field->set_width(150);
  field->set_text("SCORE 004250   HI 012900   x3");
  auto line = make<display::BitmapData>(150, 12, true, 0u);
  line->draw(field);
  return line;
}

}  // namespace bench
