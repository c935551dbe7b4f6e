#pragma once
// One drawable picture on a bitmap: a rectangle registered as a tile of the
// bitmap's tile sheet, placed inside its untrimmed source image.
//
// The registry (TileSheetData) makes and owns its frames; a frame refers back
// to it without owning it. A frame owns its three pooled points and its cached
// plain and mirrored pictures.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Object.h"
#include "vorn/math/VxPoint.h"
#include "vorn/system/layer/frames/VxFrameType.h"
#include "vorn/util/IVxDestroyable.h"

namespace vorn::system::layer {
class TileSheetData;
}

namespace vorn::system::layer::frames {

class VxFrame : public runtime::Object, public util::IVxDestroyable {
  VORN_CLASS()
 public:
  using Bitmap = runtime::Ref<platform::display::BitmapData>;

  std::string name;                                // key in the registry
  std::optional<platform::geom::Rectangle> frame;  // on the bitmap; empty after destroy
  bool trimmed = false;
  int32_t tileID = -1;  // -1 until registered
  double additionalAngle = 0;
  runtime::Ref<math::VxPoint> sourceSize;  // untrimmed size
  runtime::Ref<math::VxPoint> offset;      // frame's top left inside the untrimmed image
  runtime::Ref<math::VxPoint> center;      // where the quad is placed from
  runtime::Ref<VxFrameType> type;
  Bitmap _bitmapData;
  Bitmap _hReversedBitmapData;
  Bitmap _vReversedBitmapData;
  Bitmap _hvReversedBitmapData;
  // The owning registry; not owned back, so registry and frames form no cycle.
  std::weak_ptr<TileSheetData> _tileSheet;

  // Scratch shared by every frame; each operation overwrites what it uses.
  static inline platform::geom::Point POINT;
  static inline platform::geom::Matrix MATRIX;
  static inline platform::geom::Rectangle RECT;

  void init(const runtime::Ref<TileSheetData>& tileSheet);

  // Draws the untrimmed picture into bitmap when it has the source size
  // (disposing it otherwise) or into a new bitmap; the caller uses the result.
  virtual Bitmap paintOnBitmap(Bitmap bitmap = nullptr);
  virtual Bitmap getBitmap();
  virtual Bitmap getHReversedBitmap();
  virtual Bitmap getVReversedBitmap();
  virtual Bitmap getHVReversedBitmap();
  void destroy() override;
  virtual void destroyBitmapDatas();

  // Resets the shared scratch; part of the bootstrap of statics.
  static void staticInit();

 protected:
  // The bitmap to paint into: bitmap when it has the source size, cleared
  // first so no earlier picture shows through; otherwise a new one.
  Bitmap prepareTarget(Bitmap bitmap) const;
  Bitmap sourceBitmap() const;

 private:
  Bitmap mirrored(Bitmap& cache, double scaleX, double scaleY);
};

}  // namespace vorn::system::layer::frames
