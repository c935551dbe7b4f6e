/*
 * Draws linear gradients into cached bitmaps and derives colour lists, sprites and overlays from
 * them. createGradientBitmapData is the centre: it clamps its sizes, forms the key and returns at
 * once on a hit. On a miss it takes matrix, alphas and ratios from createGradientMatrix, fills a
 * Shape, draws that into a new bitmap and adds the bitmap to the cache. The array, sprite and
 * overlay functions start from that bitmap, so they share its cache entry. VxG::bitmap must exist
 * before a bitmap is requested.
 */
#include "vorn/util/VxGradient.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Shape.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Number.h"
#include "vorn/VxG.h"
#include "vorn/VxSprite.h"
#include "vorn/system/frontEnds/BitmapFrontEnd.h"
#include "vorn/util/loaders/CachedGraphics.h"

namespace vorn::util {

using platform::display::BitmapData;
using runtime::Dynamic;
using runtime::Ref;

namespace {

int32_t atLeastOne(int32_t v) { return std::max(v, 1); }

// The colours as drawn: one colour is a flat band of itself.
VxGradient::Colors stops(const VxGradient::Colors& colors) {
  if (colors.size() == 1) return {colors[0], colors[0]};
  return colors;
}

// The height the gradient is computed at: 1 / chunk size of the bitmap's.
double drawnHeight(int32_t height, int32_t chunkSize) {
  // The cast comes before the division to keep the fraction: height 100 with chunk size 8 gives
  // 12.5, not 12.
  return chunkSize == 1 ? height : static_cast<double>(height) / chunkSize;
}

}  // namespace

void VxGradient::staticInit() { staticClass(); }

// Turns the parameters into the parallel lists a gradient fill needs. Only the chunk size is
// clamped here; createGradientBitmapData passes width and height already raised to at least 1, a
// direct caller gets them used as given.
VxGradient::GradientMatrix VxGradient::createGradientMatrix(int32_t width, int32_t height, const Colors& colors,
                                                            int32_t chunkSize, int32_t rotation) {
  chunkSize = atLeastOne(chunkSize);
  GradientMatrix result;
  // The box wants radians, so the default rotation of 90 degrees becomes pi / 2.
  result.matrix.createGradientBox(width, drawnHeight(height, chunkSize), rotation * M_PI / 180, 0, 0);
  const Colors drawn = stops(colors);
  // The top byte is the alpha: 0x80FF0000 gives 128 / 255, about 0.502.
  for (uint32_t c : drawn) result.alpha.push_back((c >> 24) / 255.0);
  const std::size_t n = drawn.size();
  // Leaving here keeps both lists empty. Going on would push the stops 0 and 255 with no colours
  // to match them.
  if (n == 0) return result;
  // Equal spreads, the last stop always at 255.
  const int32_t spread = n == 2 ? 255 : runtime::toInt(255.0 / static_cast<double>(n - 1));
  result.ratio.push_back(0);
  // Fills in the inner stops only. Four colours have a spread of 255 / 3 = 85, so the loop adds 85
  // and 170 between the fixed 0 and 255; with two colours it does not run.
  for (std::size_t k = 1; k + 1 < n; ++k) result.ratio.push_back(spread * static_cast<int32_t>(k));
  result.ratio.push_back(255);
  return result;
}

// Writes each colour as its decimal RGB and alpha, with a separator after the last one too:
// 0xFFFF0000 at 100 x 50 gives "Gradient: 100 x 50, colors: [16711680_255, ], chunkSize: 1,
// rotation: 90". Code that builds on these keys depends on the exact text.
std::string detail::gradientCacheKey(int32_t width, int32_t height, const VxGradient::Colors& colors,
                                     int32_t chunkSize, int32_t rotation) {
  std::string key = "Gradient: " + std::to_string(width) + " x " + std::to_string(height) + ", colors: [";
  for (uint32_t c : colors) key += std::to_string(c & 0xFFFFFF) + "_" + std::to_string(c >> 24) + ", ";
  key += "], chunkSize: " + std::to_string(chunkSize) + ", rotation: " + std::to_string(rotation);
  return key;
}

VxGradient::BitmapRef VxGradient::createGradientBitmapData(int32_t width, int32_t height, const Colors& colors,
                                                           int32_t chunkSize, int32_t rotation, bool interpolate) {
  // Clamping comes before the key is formed, so that a width of 0 and a width of 1 find the same
  // entry.
  width = atLeastOne(width);
  height = atLeastOne(height);
  chunkSize = atLeastOne(chunkSize);
  const std::string key = detail::gradientCacheKey(width, height, colors, chunkSize, rotation);
  // A hit hands out the shared bitmap itself; drawing into it would change it for everyone holding
  // it.
  if (VxG::bitmap->checkCache(key)) return VxG::bitmap->get(key)->bitmap;

  auto result = runtime::make<BitmapData>(width, height, true, 0x00000000u);
  if (!colors.empty()) {
    const GradientMatrix gm = createGradientMatrix(width, height, colors, chunkSize, rotation);
    // The fill pairs colours, alphas and ratios by position, so a single colour must be doubled
    // here just as createGradientMatrix doubled it.
    const Colors drawn = stops(colors);
    const std::vector<double> ratios(gm.ratio.begin(), gm.ratio.end());
    auto shape = runtime::make<platform::display::Shape>();
    const Ref<platform::display::Graphics>& g = shape->get_graphics();
    g->beginGradientFill(platform::display::GradientType::LINEAR, drawn, gm.alpha, ratios, gm.matrix,
                         platform::display::SpreadMethod::PAD,
                         interpolate ? platform::display::InterpolationMethod::RGB
                                     : platform::display::InterpolationMethod::LINEAR_RGB,
                         0);
    g->drawRect(0, 0, width, drawnHeight(height, chunkSize));
    const Ref<platform::display::DisplayObject> source = shape;
    if (chunkSize == 1) {
      result->draw(source, std::nullopt, std::nullopt, std::nullopt, std::nullopt, false);
    } else {
      // Computed at 1 / chunk size of the height and stretched: bands chunk size rows tall.
      auto small = runtime::make<BitmapData>(width, height / chunkSize, true, 0x00000000u);
      // For height 100 and chunk size 10 this draws 10 rows, and the stretch below turns each into
      // a band of 10 equal rows. Smoothing is off in both draws, to keep the band edges hard.
      small->draw(source, std::nullopt, std::nullopt, std::nullopt, std::nullopt, false);
      platform::geom::Matrix stretch;
      stretch.scale(1, chunkSize);
      result->draw(small, stretch, std::nullopt, std::nullopt, std::nullopt, false);
    }
  }
  // The cache keeps it until the cache itself is cleared: a sprite showing
  // it that lets go must not take it from others who were handed it.
  VxG::bitmap->addWithSpaces(Dynamic(result), 0, 0, 1, 1, false, key)->set_destroyOnNoUse(false);
  return result;
}

// The list has one entry per bitmap row, so a height below 1 still gives one entry. Only column 0
// is read, which suits the default rotation of 90, where the colours run from top to bottom.
VxGradient::Colors VxGradient::createGradientArray(int32_t width, int32_t height, const Colors& colors,
                                                   int32_t chunkSize, int32_t rotation, bool interpolate) {
  const BitmapRef bitmap = createGradientBitmapData(width, height, colors, chunkSize, rotation, interpolate);
  Colors column;
  column.reserve(static_cast<std::size_t>(bitmap->get_height()));
  for (int32_t y = 0; y < bitmap->get_height(); ++y) column.push_back(bitmap->getPixel32(0, y));
  return column;
}

VxGradient::SpriteRef VxGradient::createGradientVxSprite(int32_t width, int32_t height, const Colors& colors,
                                                         int32_t chunkSize, int32_t rotation, bool interpolate) {
  const BitmapRef bitmap = createGradientBitmapData(width, height, colors, chunkSize, rotation, interpolate);
  auto sprite = runtime::make<VxSprite>();
  sprite->set_pixels(bitmap);
  return sprite;
}

// Returns dest itself, changed in place, or null when dest is null. The size is limited to dest's,
// but the offset is not counted: on a sprite 100 wide with destX 10, a gradient 100 wide reaches
// to 110.
VxGradient::SpriteRef VxGradient::overlayGradientOnVxSprite(const SpriteRef& dest, int32_t width, int32_t height,
                                                            const Colors& colors, int32_t destX, int32_t destY,
                                                            int32_t chunkSize, int32_t rotation, bool interpolate) {
  if (!dest) return dest;
  if (width > dest->get_width()) width = runtime::toInt(dest->get_width());
  if (height > dest->get_height()) height = runtime::toInt(dest->get_height());
  const SpriteRef source = createGradientVxSprite(width, height, colors, chunkSize, rotation, interpolate);
  dest->stamp(source, destX, destY);
  // The sprite was needed only for the stamp. Its bitmap stays in the cache, because
  // destroyOnNoUse was set to false there.
  source->destroy();
  return dest;
}

VxGradient::BitmapRef VxGradient::overlayGradientOnBitmapData(const BitmapRef& dest, int32_t width, int32_t height,
                                                              const Colors& colors, int32_t destX, int32_t destY,
                                                              int32_t chunkSize, int32_t rotation,
                                                              bool interpolate) {
  if (!dest) return dest;
  width = std::min(width, dest->get_width());
  height = std::min(height, dest->get_height());
  const BitmapRef source = createGradientBitmapData(width, height, colors, chunkSize, rotation, interpolate);
  // The cached gradient belongs to the bitmap cache: it is copied, not released.
  dest->copyPixels(source,
                   platform::geom::Rectangle{0, 0, static_cast<double>(source->get_width()),
                                             static_cast<double>(source->get_height())},
                   platform::geom::Point{static_cast<double>(destX), static_cast<double>(destY)}, nullptr,
                   std::nullopt, true);
  return dest;
}

}  // namespace vorn::util
