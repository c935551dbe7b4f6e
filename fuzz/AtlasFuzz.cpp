// The atlas description reader, then a sprite showing what it read. Every
// frame it hands out lies inside the image and is no larger than the bound;
// a sprite can take the frames and paint each untrimmed picture.

#include <algorithm>
#include <string>

#include "platform/display/BitmapData.h"
#include "runtime/Error.h"
#include "runtime/Number.h"
#include "support/FuzzInput.h"
#include "support/HeadlessEngine.h"
#include "vorn/VxG.h"
#include "vorn/VxSprite.h"
#include "vorn/system/frontEnds/BitmapFrontEnd.h"
#include "vorn/system/layer/TileSheetData.h"
#include "vorn/util/loaders/CachedGraphics.h"
#include "vorn/util/loaders/TexturePackerData.h"

using platform::display::BitmapData;
using runtime::make;
using vorn::VxG;
using vorn::util::loaders::TexturePackerData;

namespace {

constexpr int32_t kWidth = 32;
constexpr int32_t kHeight = 16;
constexpr std::size_t kPainted = 8;  // painting is the sprite's work, not the reader's: a few suffice

void show(const TexturePackerData::FrameList& frames) {
  auto atlas = make<TexturePackerData>(std::string(), std::string());
  atlas->assetName = "fuzz-atlas";
  VxG::bitmap->add(runtime::Dynamic(make<BitmapData>(kWidth, kHeight, true, 0xFF808080u)), false, atlas->assetName);
  *atlas->frames = frames;
  auto sprite = make<vorn::VxSprite>(0, 0);
  if (sprite->loadGraphicFromTexture(runtime::Dynamic(atlas), false) && sprite->get_cachedGraphics()) {
    const auto sheet = sprite->get_cachedGraphics()->get_tilesheet();
    const std::size_t n = std::min(kPainted, sheet->framesArr ? sheet->framesArr->size() : 0);
    for (std::size_t i = 0; i < n; ++i) {
      const auto& frame = (*sheet->framesArr)[i];
      const auto bitmap = frame->getBitmap();
      // A bitmap with a side below 1 is empty: 0 by 0.
      int32_t w = runtime::toInt(frame->sourceSize->x);
      int32_t h = runtime::toInt(frame->sourceSize->y);
      if (w < 1 || h < 1) w = h = 0;
      fuzz::check(bitmap && bitmap->get_width() == w && bitmap->get_height() == h,
                  "a frame paints its untrimmed picture");
      frame->destroyBitmapDatas();
    }
  }
  sprite->destroy();
  atlas->destroy();
  VxG::bitmap->clearCache();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::startHeadlessEngine();
  const std::string text(reinterpret_cast<const char*>(data), size);
  TexturePackerData::FrameList frames;
  try {
    frames = vorn::util::loaders::detail::parseFrames(text, kWidth, kHeight);
  } catch (const runtime::Error&) {
    return 0;
  }
  for (const auto& f : frames) {
    const auto& r = f->frame;
    fuzz::check(r.x >= 0 && r.y >= 0 && r.width >= 0 && r.height >= 0 && r.x + r.width <= kWidth &&
                    r.y + r.height <= kHeight,
                "a frame lies inside the image");
    fuzz::check(f->sourceSize->x <= vorn::util::loaders::detail::MAX_SOURCE_SIDE &&
                    f->sourceSize->y <= vorn::util::loaders::detail::MAX_SOURCE_SIDE,
                "an untrimmed size stays within the bound");
  }
  show(frames);
  return 0;
}
