#pragma once
// A frame stored on its atlas turned a quarter clockwise; painting turns it
// back.

#include "vorn/system/layer/frames/VxFrame.h"

namespace vorn::system::layer::frames {

class VxRotatedFrame : public VxFrame {
  VORN_CLASS()
 public:
  void init(const runtime::Ref<TileSheetData>& tileSheet);

  Bitmap paintOnBitmap(Bitmap bitmap = nullptr) override;
};

}  // namespace vorn::system::layer::frames
