/*
 * Describes the tile map class to the reflection layer: its parent, its fields and the methods
 * that can be called by name. Plain fields are bound straight to their members, while two names go
 * through functions: cachedGraphics through its getter and setter, and _helperPoint through a
 * conversion to and from a record. The description is built once and shared by every caller.
 */
#include "vorn/tile/VxTilemap.h"

#include "runtime/Reflect.h"
#include "vorn/VxCamera.h"
#include "vorn/VxSprite.h"
#include "vorn/math/VxCallbackPoint.h"
#include "vorn/system/layer/Region.h"
#include "vorn/system/layer/frames/VxSpriteFrames.h"
#include "vorn/tile/VxTilemapBuffer.h"
#include "vorn/util/GeomRecord.h"
#include "vorn/util/loaders/CachedGraphics.h"

namespace vorn::tile {

using math::VxPoint;
using runtime::Dynamic;
using runtime::Ref;
using system::layer::Region;

// The helper point is a platform point, a record by name.
const runtime::ClassInfo& VxTilemap::staticClass() {
  using runtime::required;
  // Evaluating the second argument builds the base tile map's record first, so the parent exists
  // before this class refers to it.
  static const runtime::ClassInfo info(
      "vorn.tile.VxTilemap", &VxBaseTilemap::staticClass(), [](runtime::ClassInfo& c) {
        // A write by name to a name bound with var runs no setter. A field that needs extra work
        // on change must be bound with accessors, as cachedGraphics is.
        runtime::ClassBuilder<VxTilemap>(c)
            .var("tileScaleHack", &VxTilemap::tileScaleHack)
            .var("region", &VxTilemap::region)
            .var("framesData", &VxTilemap::framesData)
            .accessors("cachedGraphics", &VxTilemap::get_cachedGraphics, &VxTilemap::set_cachedGraphics)
            .var("_tileWidth", &VxTilemap::_tileWidth)
            .var("_tileHeight", &VxTilemap::_tileHeight)
            .var("_scaledTileWidth", &VxTilemap::_scaledTileWidth)
            .var("_scaledTileHeight", &VxTilemap::_scaledTileHeight)
            .var("_rectIDs", &VxTilemap::_rectIDs)
            .var("scale", &VxTilemap::scale)
            .var("_buffers", &VxTilemap::_buffers)
            .accessors(
                "_helperPoint", [](VxTilemap& m) { return util::geomrecord::toRecord(m._helperPoint); },
                [](VxTilemap& m, const runtime::Dynamic& v) {
                  // When pointFrom finds no point in the value, the current point is assigned back
                  // to itself, so such a write changes nothing.
                  m._helperPoint = util::geomrecord::pointFrom(v).value_or(m._helperPoint);
                })
            .staticVar("_helperBuffer", &VxTilemap::_helperBuffer)
            .method(VORN_METHOD(VxTilemap, getTileCoords))
            .method(VORN_METHOD(VxTilemap, follow))
            .method(VORN_METHOD(VxTilemap, tileToVxSprite))
            .method(VORN_METHOD(VxTilemap, updateFrameData))
            .method(VORN_METHOD(VxTilemap, updateBuffers))
            .method(VORN_METHOD(VxTilemap, drawTilemap), required(0, 1))
            .method(VORN_METHOD(VxTilemap, createBuffer))
            .method(VORN_METHOD(VxTilemap, onGameResize))
            .method(VORN_METHOD(VxTilemap, set_cachedGraphics))
            .method(VORN_METHOD(VxTilemap, setScaleXYCallback))
            .method(VORN_METHOD(VxTilemap, setScaleXCallback))
            .method(VORN_METHOD(VxTilemap, setScaleYCallback))
            .creatable();
      });
  return info;
}

}  // namespace vorn::tile
