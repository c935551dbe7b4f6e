#include "vorn/tile/VxTileblock.h"

#include <cmath>

#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/animation/VxAnimationController.h"
#include "vorn/math/VxRandom.h"
#include "vorn/util/VxSpriteUtil.h"

namespace vorn::tile {

using runtime::Dynamic;
using runtime::Ref;

void VxTileblock::init(int32_t x_, int32_t y_, int32_t width_, int32_t height_) {
  VxSprite::init(x_, y_);
  makeGraphic(width_, height_, 0, true);
  set_active(false);
  set_immovable(true);
  set_moves(false);
}

Ref<VxTileblock> VxTileblock::loadTiles(const Dynamic& tileGraphic, int32_t tileWidth, int32_t tileHeight,
                                        int32_t empties) {
  const Ref<VxTileblock> block = self<VxTileblock>();
  if (tileGraphic.isNull()) return block;
  auto brush = runtime::make<VxSprite>(0, 0);
  brush->loadGraphic(tileGraphic, true, tileWidth, tileHeight);
  const int32_t tw = runtime::toInt(brush->get_width());
  const int32_t th = runtime::toInt(brush->get_height());
  // A graphic without a frame size has no tiles to lay.
  if (tw < 1 || th < 1) {
    brush->destroy();
    return block;
  }
  const double total = static_cast<double>(brush->frames) + empties;

  // Whole tiles only: a part-tile edge grows to a whole tile.
  double w = get_width();
  double h = get_height();
  if (std::fmod(w, tw) != 0) w = std::trunc(w / tw + 1) * tw;
  if (std::fmod(h, th) != 0) h = std::trunc(h / th + 1) * th;
  if (w != get_width() || h != get_height())
    makeGraphic(runtime::toInt(w), runtime::toInt(h), 0, true);
  else
    util::VxSpriteUtil::fill(block, 0);

  const int32_t columns = runtime::toInt(get_width() / tw);
  const int32_t rows = runtime::toInt(get_height() / th);
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t c = 0; c < columns; ++c) {
      // One draw per cell whatever it gets, so a seed gives the same block.
      if (math::VxRandom::float_() * total <= empties) continue;
      brush->animation->randomFrame();
      brush->calcFrame(true);
      stamp(brush, c * tw, r * th);
    }
  }
  brush->destroy();
  dirty = true;
  return block;
}

}  // namespace vorn::tile
