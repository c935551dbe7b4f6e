/*
 * Pairs a cached graphic with a region of its bitmap. init settles the size and builds the region,
 * clone passes the stored values through init again, and destroy drops both references.
 */
#include "vorn/util/loaders/TextureRegion.h"

#include "vorn/util/loaders/CachedGraphics.h"

namespace vorn::util::loaders {

using runtime::Ref;
using system::layer::Region;

void TextureRegion::init(const Ref<CachedGraphics>& graphic, int32_t startX, int32_t startY, int32_t tileWidth,
                         int32_t tileHeight, int32_t spacingX, int32_t spacingY, int32_t width, int32_t height) {
  data = graphic;
  const Ref<platform::display::BitmapData> bitmap = graphic ? graphic->bitmap : nullptr;
  // With startX 64 on a bitmap 256 wide, a width of 0 becomes 256, not 192. With no bitmap it
  // becomes 0.
  if (width < 1) width = bitmap ? bitmap->get_width() : 0;
  if (height < 1) height = bitmap ? bitmap->get_height() : 0;
  region = runtime::make<Region>(startX, startY, tileWidth, tileHeight, spacingX, spacingY, width, height);
}

Ref<TextureRegion> TextureRegion::clone() {
  // Without a region there are no values to copy, so init's defaults apply.
  if (!region) return runtime::make<TextureRegion>(data);
  return runtime::make<TextureRegion>(data, region->startX, region->startY, region->tileWidth, region->tileHeight,
                                      region->spacingX, region->spacingY, region->width, region->height);
}

void TextureRegion::destroy() {
  data = nullptr;
  region = nullptr;
}

}  // namespace vorn::util::loaders
