#pragma once
// What a tile sheet keeps for one registered key: the rectangle and centre it
// was registered with and the tile id it was given. A rebuilt sheet registers
// the same values again, in id order, on its new bitmap.

#include <cstdint>
#include <optional>

#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Object.h"
#include "vorn/util/IVxDestroyable.h"

namespace vorn::system::layer::tilesheetext {

class RectPointTileID : public runtime::Object, public util::IVxDestroyable {
  VORN_CLASS()
 public:
  // Empty once destroyed.
  std::optional<platform::geom::Rectangle> rect;
  std::optional<platform::geom::Point> point;
  int32_t id = 0;

  void init(int32_t id, const platform::geom::Rectangle& rect, std::optional<platform::geom::Point> point);

  // Drops the rectangle and point; the id stays for whoever still reads it.
  void destroy() override;
};

}  // namespace vorn::system::layer::tilesheetext
