#pragma once
// A rectangle of exact, non-premultiplied 0xAARRGGBB pixels.
//
// An opaque bitmap forces alpha to 0xFF on every write. Reads outside give 0,
// writes outside do nothing; a disposed bitmap acts as 0 by 0 and never raises.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/display/BlendMode.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Object.h"

namespace platform::utils {
class ByteArray;
}

namespace platform::display {

class DisplayObject;

class BitmapData : public runtime::Object {
 public:
  void init(int32_t width, int32_t height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);

  int32_t get_width() const { return width_; }
  int32_t get_height() const { return height_; }
  bool get_transparent() const { return transparent_; }
  geom::Rectangle get_rect() const;

  uint32_t getPixel(int32_t x, int32_t y) const;
  uint32_t getPixel32(int32_t x, int32_t y) const;
  void setPixel(int32_t x, int32_t y, uint32_t rgb);
  void setPixel32(int32_t x, int32_t y, uint32_t argb);
  void fillRect(const geom::Rectangle& rect, uint32_t argb);
  void copyPixels(const Ref<BitmapData>& source, const geom::Rectangle& sourceRect, const geom::Point& destPoint,
                  const Ref<BitmapData>& alphaBitmap = nullptr, std::optional<geom::Point> alphaPoint = std::nullopt,
                  bool mergeAlpha = false);
  // Renders a bitmap or a display object through the rasterizer (BitmapDataDraw.cpp).
  void draw(const Ref<BitmapData>& source, const std::optional<geom::Matrix>& matrix = std::nullopt,
            const std::optional<geom::ColorTransform>& colorTransform = std::nullopt,
            std::optional<BlendMode> blendMode = std::nullopt,
            const std::optional<geom::Rectangle>& clipRect = std::nullopt, bool smoothing = false);
  void draw(const Ref<DisplayObject>& source, const std::optional<geom::Matrix>& matrix = std::nullopt,
            const std::optional<geom::ColorTransform>& colorTransform = std::nullopt,
            std::optional<BlendMode> blendMode = std::nullopt,
            const std::optional<geom::Rectangle>& clipRect = std::nullopt, bool smoothing = false);
  void colorTransform(const geom::Rectangle& rect, const geom::ColorTransform& ct);
  void copyChannel(const Ref<BitmapData>& source, const geom::Rectangle& sourceRect, const geom::Point& destPoint,
                   uint32_t sourceChannel, uint32_t destChannel);
  Ref<utils::ByteArray> getPixels(const geom::Rectangle& rect) const;
  void floodFill(int32_t x, int32_t y, uint32_t argb);
  Ref<BitmapData> clone() const;
  void lock() {}
  void unlock() {}
  void dumpBits() {}
  void dispose();

  // Decodes a PNG and takes its size and pixels; transparent becomes true.
  void replaceWithEncoded(const Ref<utils::ByteArray>& bytes);
  // The same for an embedded resource, read where it lies in the program
  // image; raises "Resource not found: <name>" as the store does.
  void replaceWithResource(const std::string& name);
  static Ref<BitmapData> fromBytes(const Ref<utils::ByteArray>& bytes);
  // A file that cannot be read raises the file reader's error, which says why.
  static Ref<BitmapData> load(const std::string& path);
  // Writes 8-bit RGBA PNG bytes (tests and frame dumps).
  std::vector<uint8_t> encodePng() const;
  // Narrows a width and a height of at least 1 to the largest top-left part
  // a bitmap may have: a frame for a window past the limits.
  static void fitLimits(int32_t& width, int32_t& height);

  // Raw access for the rasterizer and tile sheets: width * height pixels, row
  // by row; null when the bitmap has no pixels. Call touch() after writing.
  uint32_t* data() { return pixels_.empty() ? nullptr : pixels_.data(); }
  const uint32_t* data() const { return pixels_.empty() ? nullptr : pixels_.data(); }
  void touch() { ++changeCount_; }
  // Rises with every change of size or pixels (lets a renderer skip unchanged frames).
  uint64_t changeCount() const { return changeCount_; }

 private:
  void replaceWithDecoded(const uint8_t* bytes, size_t size);
  int32_t width_ = 0;
  int32_t height_ = 0;
  bool transparent_ = true;
  std::vector<uint32_t> pixels_;
  uint64_t changeCount_ = 0;
};

}  // namespace platform::display
