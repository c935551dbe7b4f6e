#pragma once
// The game's pictures by name: each call cuts one frame out of a freshly
// decoded atlas into a new bitmap that belongs to the caller. A name outside
// the table (case counts) gets the 14 by 8 error marker.

#include <cstdint>
#include <span>
#include <string>

#include "runtime/Ref.h"

namespace runtime {
class ClassInfo;
}
namespace platform::display {
class BitmapData;
}

namespace control {

class Image_Atlas;

class TmImage {
 public:
  TmImage() = delete;

  // x, y, width, height of the atlas rectangle; then, when the frame is
  // padded, where it goes in the new bitmap and that bitmap's size.
  struct Frame {
    const char* name;
    int32_t count;
    int32_t values[8];
  };

  static runtime::Ref<platform::display::BitmapData> image(const std::string& name);
  static runtime::Ref<Image_Atlas> IMAGE_ATLAS();

  // The named frames, then the error marker's entry.
  static std::span<const Frame> table();
  static const Frame& frameOf(const std::string& name);

  // The members by name, under "control.TmImage"; a frame reads as the list of
  // its values.
  static const runtime::ClassInfo& staticClass();
};

}  // namespace control
