#include "vorn/system/layer/tilesheetext/RectPointTileID.h"

#include "runtime/Reflect.h"

namespace vorn::system::layer::tilesheetext {

using runtime::Dynamic;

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

namespace {

// A rectangle or point reads by name as a record of its numbers, or null.
Dynamic rectValue(const std::optional<platform::geom::Rectangle>& r) {
  if (!r) return Dynamic();
  auto record = runtime::make<runtime::Record>();
  record->set("x", r->x);
  record->set("y", r->y);
  record->set("width", r->width);
  record->set("height", r->height);
  return Dynamic(record);
}

Dynamic pointValue(const std::optional<platform::geom::Point>& p) {
  if (!p) return Dynamic();
  auto record = runtime::make<runtime::Record>();
  record->set("x", p->x);
  record->set("y", p->y);
  return Dynamic(record);
}

}  // namespace

const runtime::ClassInfo& RectPointTileID::staticClass() {
  static const runtime::ClassInfo info(
      "vorn.system.layer._TileSheetExt.RectPointTileID", &Object::staticClass(), [](runtime::ClassInfo& c) {
        runtime::ClassBuilder<RectPointTileID>(c)
            .accessors("rect", [](RectPointTileID& r) { return rectValue(r.rect); })
            .accessors("point", [](RectPointTileID& r) { return pointValue(r.point); })
            .var("id", &RectPointTileID::id)
            .method("destroy", &RectPointTileID::destroy);
      });
  return info;
}

}  // namespace vorn::system::layer::tilesheetext
