/*
 * Assembles the bar's frame in a bitmap from one small atlas piece, then makes that bitmap the
 * sprite's graphic.
 */
#include "game/objects/BarSprite.h"

#include "game/control/TmImage.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace objects {

using platform::display::BitmapData;
using platform::geom::Point;
using platform::geom::Rectangle;

void BarSprite::init(int32_t x_, int32_t y_) {
  const runtime::Ref<BitmapData> piece = control::TmImage::image("bar");
  const int32_t height = piece->get_height();
  auto bitmap = runtime::make<BitmapData>(WIDTH, height, true, 0u);
  bitmap->copyPixels(piece, Rectangle{0, 0, 2, static_cast<double>(height)}, Point{0, 0});
  const Rectangle middle{2, 0, 1, static_cast<double>(height)};
  // Covers x 2 to 155, which is 154 single columns; with two 2-pixel ends that makes 158.
  for (int32_t x = 2; x < WIDTH - 2; ++x) bitmap->copyPixels(piece, middle, Point{static_cast<double>(x), 0});
  // The right end is columns 3 and 4 of the piece, placed at x 156.
  bitmap->copyPixels(piece, Rectangle{3, 0, 2, static_cast<double>(height)}, Point{WIDTH - 2, 0});
  VxSprite::init(x_, y_, bitmap);
  set_pixelPerfectRender(false);
}

}  // namespace objects
