#include "vorn/system/layer/frames/VxRotatedFrame.h"

#include "runtime/Number.h"
#include "runtime/Reflect.h"

namespace vorn::system::layer::frames {

using platform::display::BitmapData;

void VxRotatedFrame::init(const runtime::Ref<TileSheetData>& tileSheet) {
  VxFrame::init(tileSheet);
  type = VxFrameType::ROTATED;
}

VxFrame::Bitmap VxRotatedFrame::paintOnBitmap(Bitmap bitmap) {
  Bitmap result = prepareTarget(std::move(bitmap));
  Bitmap source = sourceBitmap();
  if (!source || !frame) return result;
  double width = frame->width;
  double height = frame->height;
  auto stored = runtime::make<BitmapData>(runtime::toInt(width), runtime::toInt(height), true, 0);
  POINT.setTo(0, 0);
  stored->copyPixels(source, *frame, POINT, nullptr, std::nullopt, true);
  // Turns the stored picture a quarter counter-clockwise: the stored top edge
  // becomes the picture's left edge. The quarter turn is written out exactly:
  // rotating by -pi/2 leaves cosines of about 6e-17, and the smoothed draw
  // then bleeds neighbouring colours into transparent pixels.
  MATRIX.identity();
  MATRIX.translate(-0.5 * width, -0.5 * height);
  MATRIX.concat(platform::geom::Matrix(0, -1, 1, 0, 0, 0));
  MATRIX.translate(0.5 * height + offset->x, 0.5 * width + offset->y);
  result->draw(stored, MATRIX, std::nullopt, std::nullopt, std::nullopt, true);
  stored->dispose();
  return result;
}

}  // namespace vorn::system::layer::frames
