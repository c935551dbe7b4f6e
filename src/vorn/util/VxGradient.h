#pragma once
// Linear colour gradients drawn into bitmaps and kept in the bitmap cache
// under a key made of their parameters, so that equal requests share one
// bitmap. The cache owns every gradient bitmap handed out here.
//
// A chunk size below 1 counts as 1; a single colour c is drawn as [c, c];
// an empty colour list gives a transparent bitmap.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"
#include "runtime/Ref.h"

namespace runtime {
class ClassInfo;
}

namespace vorn {
class VxSprite;
}

namespace vorn::util {

class VxGradient {
 public:
  using Colors = std::vector<uint32_t>;
  using BitmapRef = runtime::Ref<platform::display::BitmapData>;
  using SpriteRef = runtime::Ref<VxSprite>;

  struct GradientMatrix {
    platform::geom::Matrix matrix;  // a gradient box
    std::vector<double> alpha;      // one per colour: its alpha byte / 255
    std::vector<int32_t> ratio;     // the stops, 0 to 255
  };

  VxGradient() = delete;

  static GradientMatrix createGradientMatrix(int32_t width, int32_t height, const Colors& colors,
                                             int32_t chunkSize = 1, int32_t rotation = 90);
  // The pixel at column 0 of every row, top to bottom.
  static Colors createGradientArray(int32_t width, int32_t height, const Colors& colors, int32_t chunkSize = 1,
                                    int32_t rotation = 90, bool interpolate = true);
  // Cached; a request with an equal key is served without drawing.
  static BitmapRef createGradientBitmapData(int32_t width, int32_t height, const Colors& colors,
                                            int32_t chunkSize = 1, int32_t rotation = 90, bool interpolate = true);
  static SpriteRef createGradientVxSprite(int32_t width, int32_t height, const Colors& colors, int32_t chunkSize = 1,
                                          int32_t rotation = 90, bool interpolate = true);
  // The gradient, cut to dest's size, stamped onto dest at (destX, destY).
  static SpriteRef overlayGradientOnVxSprite(const SpriteRef& dest, int32_t width, int32_t height,
                                             const Colors& colors, int32_t destX = 0, int32_t destY = 0,
                                             int32_t chunkSize = 1, int32_t rotation = 90, bool interpolate = true);
  // The gradient, cut to dest's size, copied onto dest with its alpha merged.
  // The gradient stays in the cache, alive.
  static BitmapRef overlayGradientOnBitmapData(const BitmapRef& dest, int32_t width, int32_t height,
                                               const Colors& colors, int32_t destX = 0, int32_t destY = 0,
                                               int32_t chunkSize = 1, int32_t rotation = 90,
                                               bool interpolate = true);

  static const runtime::ClassInfo& staticClass();
  static void staticInit();
};

namespace detail {

// The cache key of a gradient, which the bar's keys build on:
// "Gradient: W x H, colors: [rgb_alpha, ...], chunkSize: C, rotation: R".
std::string gradientCacheKey(int32_t width, int32_t height, const VxGradient::Colors& colors, int32_t chunkSize,
                             int32_t rotation);

}  // namespace detail

}  // namespace vorn::util
