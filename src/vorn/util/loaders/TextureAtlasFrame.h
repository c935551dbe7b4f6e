#pragma once
// One frame of a texture atlas as its description gives it: where it lies in
// the atlas image, whether it is stored turned or trimmed, and its untrimmed
// size and offset. The frame registry turns these records into frames.

#include <cstdint>
#include <string>

#include "platform/geom/Rectangle.h"
#include "runtime/Object.h"
#include "runtime/Ref.h"
#include "vorn/math/VxPoint.h"
#include "vorn/util/IVxDestroyable.h"

namespace vorn::util::loaders {

class TextureAtlasFrame : public runtime::Object, public util::IVxDestroyable {
  VORN_CLASS()
 public:
  std::string name;                  // the entry's file name; empty when none
  platform::geom::Rectangle frame;   // the stored area in the atlas image
  bool rotated = false;              // stored a quarter turn round
  bool trimmed = false;              // transparent borders were cut away
  runtime::Ref<math::VxPoint> sourceSize;  // untrimmed width (x) and height (y)
  runtime::Ref<math::VxPoint> offset;      // the stored area's place in the untrimmed frame
  int32_t additionalAngle = 0;       // degrees: -90 for a rotated frame

  void init() {}

  // The points are dropped, not returned to their pool: the registry's frames
  // may still hold copies of their values, never the points themselves.
  void destroy() override;
};

}  // namespace vorn::util::loaders
