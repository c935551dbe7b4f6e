/*
 * Cuts named pictures out of the atlas. A name is looked up in a constant table of rectangles, a
 * clear bitmap of the final size is made, and the rectangle's pixels are copied into it. Frames
 * come in two forms, told apart by their count of values: four for a plain cut, eight for a cut
 * placed inside a larger bitmap.
 */
#include "game/control/TmImage.h"

#include "game/control/Image_Atlas.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace control {

namespace {

// The count must match the numbers given, since it selects the form; unused places are zero. The
// marker has to stay the last entry, because frameOf finds it by position.
constexpr TmImage::Frame kFrames[] = {
    {"bar", 4, {0, 0, 5, 8}},
    {"coin", 8, {5, 0, 30, 8, 0, 0, 32, 8}},
    {"tarro", 4, {35, 0, 109, 44}},
    {"ghost", 4, {144, 0, 8, 16}},
    {"glass", 8, {152, 0, 6, 24, 1, 0, 8, 24}},
    {"glass_borkend", 8, {158, 0, 6, 24, 1, 0, 8, 24}},
    {"grad", 4, {164, 0, 1, 47}},
    {"vorn", 4, {165, 0, 32, 32}},
    {"lock", 4, {197, 0, 8, 8}},
    {"medal", 8, {0, 47, 72, 8, 8, 0, 80, 8}},
    {"deda", 4, {72, 47, 105, 45}},
    {"q", 4, {177, 47, 35, 35}},
    {"over", 4, {0, 92, 92, 81}},
    {"plant", 8, {92, 92, 4, 8, 3, 0, 8, 8}},
    {"player", 4, {96, 92, 24, 16}},
    {"save", 4, {120, 92, 8, 8}},
    {"star", 4, {128, 92, 8, 8}},
    {"zorv", 4, {136, 92, 99, 47}},
    {"tile_bg", 4, {235, 92, 8, 8}},
    {"tile_bg_ex", 4, {245, 92, 8, 8}},
    {"gamejolt", 4, {114, 150, 16, 16}},
    {"toast_lvl", 4, {0, 181, 100, 24}},
    {"toast_prestige", 4, {100, 181, 98, 30}},
    {"toast_trophy", 4, {0, 211, 106, 16}},
    {"torch", 4, {106, 211, 24, 16}},
    {"trophy", 4, {130, 211, 90, 10}},
    {"twit", 4, {220, 211, 16, 16}},
    {"tile_fg", 4, {0, 228, 128, 8}},
    {"tile_fg_ex", 4, {0, 240, 128, 8}},
    // Any other name: the error marker.
    {"", 4, {100, 150, 14, 8}},
};

}  // namespace

std::span<const TmImage::Frame> TmImage::table() { return kFrames; }

const TmImage::Frame& TmImage::frameOf(const std::string& name) {
  // The marker is left out of the search and returned when nothing matches.
  constexpr std::size_t named = std::size(kFrames) - 1;
  for (std::size_t i = 0; i < named; ++i)
    if (name == kFrames[i].name) return kFrames[i];
  return kFrames[named];
}

runtime::Ref<platform::display::BitmapData> TmImage::image(const std::string& name) {
  const Frame& f = frameOf(name);
  // Five values or more: the padded form.
  bool padded = f.count >= 5;
  // For "plant", {92, 92, 4, 8, 3, 0, 8, 8}, a 4 by 8 cut lands at x 3 of an 8 by 8 bitmap;
  // "lock", with four values, gets a bitmap of just its 8 by 8 cut.
  int32_t width = padded ? f.values[6] : f.values[2];
  int32_t height = padded ? f.values[7] : f.values[3];
  // Filled with transparent black, so the padding around a smaller cut stays clear.
  auto bitmap = runtime::make<platform::display::BitmapData>(width, height, true, 0u);
  // Decoded anew on every call and not kept.
  runtime::Ref<Image_Atlas> atlas = IMAGE_ATLAS();
  platform::geom::Rectangle source{double(f.values[0]), double(f.values[1]), double(f.values[2]), double(f.values[3])};
  platform::geom::Point at{padded ? double(f.values[4]) : 0.0, padded ? double(f.values[5]) : 0.0};
  bitmap->copyPixels(atlas, source, at, nullptr, std::nullopt, false);
  return bitmap;
}

// The size does not matter here, as init replaces the bitmap with the embedded picture.
runtime::Ref<Image_Atlas> TmImage::IMAGE_ATLAS() { return runtime::make<Image_Atlas>(0, 0); }

}  // namespace control
