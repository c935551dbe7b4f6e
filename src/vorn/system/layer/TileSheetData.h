#pragma once
// STAND-IN for a bitmap's frame registry until the graphics subsystem lands:
// only the tile sheet the camera's renderer draws batches with. Frames, frame
// collections and their caches come with that subsystem.

#include "platform/display/BitmapData.h"
#include "runtime/Object.h"
#include "vorn/system/layer/TileSheetExt.h"

namespace vorn::system::layer {

class TileSheetData : public runtime::Object {
 public:
  runtime::Ref<TileSheetExt> tileSheet;

  void init(const runtime::Ref<platform::display::BitmapData>& bitmap) {
    tileSheet = runtime::make<TileSheetExt>(bitmap);
  }
};

}  // namespace vorn::system::layer
