#pragma once
// One draw batch of a camera: the quad records of consecutive writers that
// share a graphic, colouring, blend flag and smoothing, handed to the
// platform's tile drawing in one call. Items are linked through `next` into a
// camera's list or the cameras' shared free list.
//
// Records are x, y, tile id, the 2x2 transform, red, green and blue when
// `colored`, then alpha: 8 values per quad, 11 coloured. The item refers to
// its graphic without holding a use count on it.

#include <cstdint>
#include <vector>

#include "runtime/Object.h"
#include "runtime/Ref.h"

namespace vorn {
class VxCamera;
}
namespace vorn::util::loaders {
class CachedGraphics;
}

namespace vorn::system::layer {

class DrawStackItem : public runtime::Object {
  VORN_CLASS()
 public:
  runtime::Ref<util::loaders::CachedGraphics> graphics;
  // Only the first `position` values belong to the current frame; the rest are
  // left from earlier frames so the storage is reused.
  std::vector<double> drawData;
  int32_t position = 0;
  runtime::Ref<DrawStackItem> next;
  bool colored = false;
  int32_t blending = 0;
  bool initialized = false;
  bool antialiasing = false;

  void init() {}

  virtual void reset();
  // Frees the records' storage too (left empty, as a vector cannot be null):
  // a disposed item is not used again.
  virtual void dispose();

 private:
  friend class vorn::VxCamera;  // drops the shared free list at a reset

  // Unlinks a chain item by item, so a long list is not freed recursively.
  static void dropChain(runtime::Ref<DrawStackItem> head);
};

}  // namespace vorn::system::layer
