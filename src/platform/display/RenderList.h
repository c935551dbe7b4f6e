#pragma once
// Draws a display tree through the rasterizer (internal).
//
// Every primitive is drawn with its own paint: the product of the clamped
// alphas of its chain and their colour transforms composed innermost first.
// Nothing is composited as a group, so overlapping children of a
// half-transparent parent show through one another. Buffers are kept in a
// Context state and reused, so a steady frame allocates (almost) nothing.

#include <cstdint>
#include <optional>

#include "platform/Ref.h"
#include "platform/display/BlendMode.h"
#include "platform/display/Rasterizer.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"

namespace platform::display {

class BitmapData;
class DisplayObject;
class DisplayObjectContainer;
class Graphics;

// What an object's own drawing needs: where to draw, which pixels it may
// touch, its content matrix (content space to target pixels) and its paint.
struct RenderPass {
  Surface surface;
  const Clip* clip = nullptr;
  geom::Matrix matrix;
  Paint paint;
  bool forceSmooth = false;            // every bitmap and tile bilinear
  const BitmapData* target = nullptr;  // the bitmap drawn into, if any
  int depth = 0;
};

class RenderList {
 public:
  // A frame: the stage colour (opaque) everywhere, then the stage's children.
  static void renderStage(const Ref<DisplayObjectContainer>& stage, uint32_t rgb, BitmapData& frame);
  // The same frame into opaque pixels held elsewhere (the window's own),
  // `width` by `height`, row by row with no gap.
  static void renderStage(const Ref<DisplayObjectContainer>& stage, uint32_t rgb, uint32_t* pixels, int32_t width,
                          int32_t height);

  // BitmapData.draw of a display object: its own transform, alpha, colour
  // transform, scroll rectangle and visibility are ignored; matrix maps its
  // space into target; blend applies to every primitive.
  static void drawObject(BitmapData& target, DisplayObject& source, const geom::Matrix& matrix,
                         const geom::ColorTransform& colorTransform, BlendMode blend,
                         const std::optional<geom::Rectangle>& clipRect, bool smoothing);
  // BitmapData.draw of a bitmap: one quad of its size.
  static void drawBitmapData(BitmapData& target, const BitmapData& source, const geom::Matrix& matrix,
                             const geom::ColorTransform& colorTransform, BlendMode blend,
                             const std::optional<geom::Rectangle>& clipRect, bool smoothing);

  // For renderContent overrides: a Graphics' commands, and a bitmap at
  // (0, 0) to (width, height) of content space.
  static void drawGraphics(const RenderPass& pass, const Graphics& graphics);
  static void drawBitmap(const RenderPass& pass, const BitmapData& bitmap, bool smooth);

  // Most a curve or arc may stray from its flattened polyline, in target pixels.
  static constexpr double TOLERANCE = 0.1;

 private:
  // `target`: the bitmap behind `frame`, if any (a bitmap drawn into itself is copied first).
  static void renderStage(const Ref<DisplayObjectContainer>& stage, uint32_t rgb, const Surface& frame,
                          const BitmapData* target);
};

}  // namespace platform::display
