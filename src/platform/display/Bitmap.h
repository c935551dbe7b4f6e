#pragma once
// Shows a BitmapData's current pixels at (0, 0) to (width, height).

#include <string>

#include "platform/Ref.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"

namespace platform::display {

class Bitmap : public DisplayObject {
 public:
  void init(const Ref<BitmapData>& bitmapData = nullptr, const std::string& pixelSnapping = "auto",
            bool smoothing = false);

  const Ref<BitmapData>& get_bitmapData() const { return bitmapData_; }
  void set_bitmapData(const Ref<BitmapData>& v) { bitmapData_ = v; }
  // false: nearest texel; true: bilinear.
  bool get_smoothing() const { return smoothing_; }
  void set_smoothing(bool v) { smoothing_ = v; }
  // Stored only: pixels are never snapped.
  const std::string& get_pixelSnapping() const { return pixelSnapping_; }
  void set_pixelSnapping(const std::string& v) { pixelSnapping_ = v; }

  void renderContent(RenderPass& pass) override;
  std::optional<geom::Rectangle> contentBounds() override;

 private:
  Ref<BitmapData> bitmapData_;
  std::string pixelSnapping_ = "auto";
  bool smoothing_ = false;
};

}  // namespace platform::display
