/*
 * Publishes the grid description to the reflection system, with its stored fields, its computed
 * counts and its clone call.
 */
#include "vorn/system/layer/Region.h"

#include "runtime/Number.h"
#include "runtime/Reflect.h"

namespace vorn::system::layer {

const runtime::ClassInfo& Region::staticClass() {
  static const runtime::ClassInfo info("vorn.system.layer.Region", &Object::staticClass(), [](runtime::ClassInfo& c) {
    // The three counts have a getter and no setter, because they are worked out from the area,
    // cell and gap fields at each read. They are listed as properties and again as get_ methods.
    // Creation goes through init, so its arguments follow init's order, with the cell size before
    // the area size.
    runtime::ClassBuilder<Region>(c)
        .var("startX", &Region::startX)
        .var("startY", &Region::startY)
        .var("width", &Region::width)
        .var("height", &Region::height)
        .var("tileWidth", &Region::tileWidth)
        .var("tileHeight", &Region::tileHeight)
        .var("spacingX", &Region::spacingX)
        .var("spacingY", &Region::spacingY)
        .accessors("numTiles", &Region::get_numTiles)
        .accessors("numRows", &Region::get_numRows)
        .accessors("numCols", &Region::get_numCols)
        .method(VORN_METHOD(Region, get_numTiles))
        .method(VORN_METHOD(Region, get_numRows))
        .method(VORN_METHOD(Region, get_numCols))
        .method(VORN_METHOD(Region, clone))
        .creatable(VORN_INIT(Region));
  });
  return info;
}

}  // namespace vorn::system::layer
