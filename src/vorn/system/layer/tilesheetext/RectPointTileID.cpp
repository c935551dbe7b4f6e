/*
 * Stores a registered rectangle, optional point and tile id, and empties the two geometry values
 * on destroy. The point may be empty from the start, so an empty rect is the clearer sign of a
 * destroyed record.
 */
#include "vorn/system/layer/tilesheetext/RectPointTileID.h"

namespace vorn::system::layer::tilesheetext {

void RectPointTileID::init(int32_t id_, const platform::geom::Rectangle& rect_,
                           std::optional<platform::geom::Point> point_) {
  id = id_;
  rect = rect_;
  point = point_;
}

void RectPointTileID::destroy() {
  rect.reset();
  point.reset();
}

}  // namespace vorn::system::layer::tilesheetext
