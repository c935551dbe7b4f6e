/*
 * Publishes the buffer's fields and its virtual methods by name, so code can reach them through
 * reflection as well as through C++. init is not among the registered names.
 */
#include "vorn/tile/VxTilemapBuffer.h"

#include "runtime/Reflect.h"
#include "vorn/VxCamera.h"

namespace vorn::tile {

const runtime::ClassInfo& VxTilemapBuffer::staticClass() {
  // The function-local static is built on the first call, after the parent record passed to it,
  // and later calls return the same object.
  static const runtime::ClassInfo info("vorn.tile.VxTilemapBuffer", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxTilemapBuffer>(c)
        .var("x", &VxTilemapBuffer::x)
        .var("y", &VxTilemapBuffer::y)
        .var("width", &VxTilemapBuffer::width)
        .var("height", &VxTilemapBuffer::height)
        .var("dirty", &VxTilemapBuffer::dirty)
        .var("rows", &VxTilemapBuffer::rows)
        .var("columns", &VxTilemapBuffer::columns)
        .var("pixelPerfectRender", &VxTilemapBuffer::pixelPerfectRender)
        .method(VORN_METHOD(VxTilemapBuffer, destroy))
        .method(VORN_METHOD(VxTilemapBuffer, updateColumns))
        .method(VORN_METHOD(VxTilemapBuffer, updateRows))
        .method(VORN_METHOD(VxTilemapBuffer, isPixelPerfectRender));
  });
  return info;
}

}  // namespace vorn::tile
