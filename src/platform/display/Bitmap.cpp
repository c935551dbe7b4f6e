/*
 * Draws a shared BitmapData as display content and reports its size as the bounds. Both methods
 * read the bitmap when called, so swapping or disposing it needs no further step here.
 */
#include "platform/display/Bitmap.h"

#include "platform/display/RenderList.h"

namespace platform::display {

void Bitmap::init(const Ref<BitmapData>& bitmapData, const std::string& pixelSnapping, bool smoothing) {
  DisplayObject::init();
  bitmapData_ = bitmapData;
  pixelSnapping_ = pixelSnapping;
  smoothing_ = smoothing;
}

void Bitmap::renderContent(RenderPass& pass) {
  if (bitmapData_) RenderList::drawBitmap(pass, *bitmapData_, smoothing_);
}

std::optional<geom::Rectangle> Bitmap::contentBounds() {
  // A missing or disposed bitmap gives no bounds at all, not an empty rectangle.
  if (!bitmapData_ || bitmapData_->get_width() <= 0 || bitmapData_->get_height() <= 0) return std::nullopt;
  return geom::Rectangle{0, 0, static_cast<double>(bitmapData_->get_width()),
                         static_cast<double>(bitmapData_->get_height())};
}

}  // namespace platform::display
