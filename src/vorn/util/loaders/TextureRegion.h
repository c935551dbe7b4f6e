#pragma once
// A cached graphic narrowed to a sub-rectangle of its bitmap, optionally with
// a tile grid inside it. Graphic loaders accept it wherever they accept a
// graphic; the region does not own the graphic.

#include <cstdint>

#include "runtime/Object.h"
#include "runtime/Ref.h"
#include "vorn/system/layer/Region.h"
#include "vorn/util/IVxDestroyable.h"

namespace vorn::util::loaders {

class CachedGraphics;

class TextureRegion : public runtime::Object, public util::IVxDestroyable {
  VORN_CLASS()
 public:
  runtime::Ref<CachedGraphics> data;
  runtime::Ref<system::layer::Region> region;

  // A width or height below 1 becomes the bitmap's own; the start is not subtracted.
  void init(const runtime::Ref<CachedGraphics>& graphic, int32_t startX = 0, int32_t startY = 0,
            int32_t tileWidth = 0, int32_t tileHeight = 0, int32_t spacingX = 0, int32_t spacingY = 0,
            int32_t width = 0, int32_t height = 0);

  // Same graphic, a region of its own with equal values.
  virtual runtime::Ref<TextureRegion> clone();
  // Lets go of both; neither is destroyed.
  void destroy() override;
};

}  // namespace vorn::util::loaders
