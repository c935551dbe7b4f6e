// BitmapData::draw: renders a bitmap or a display object through the rasterizer.

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/RenderList.h"

namespace platform::display {

// Fills in the defaults of a drawing request and passes it to RenderList with this bitmap as the
// target. An omitted matrix or colour transform becomes a default-constructed one and an omitted
// blend mode becomes NORMAL, while clipRect is handed on still optional, so RenderList sees
// whether one was given. A null source leaves the bitmap untouched.
void BitmapData::draw(const Ref<BitmapData>& source, const std::optional<geom::Matrix>& matrix,
                      const std::optional<geom::ColorTransform>& colorTransform, std::optional<BlendMode> blendMode,
                      const std::optional<geom::Rectangle>& clipRect, bool smoothing) {
  if (!source) return;
  RenderList::drawBitmapData(*this, *source, matrix.value_or(geom::Matrix()),
                             colorTransform.value_or(geom::ColorTransform()), blendMode.value_or(BlendMode::NORMAL),
                             clipRect, smoothing);
}

// Chosen by the source's Ref type; the defaults must stay in step with the bitmap overload.
void BitmapData::draw(const Ref<DisplayObject>& source, const std::optional<geom::Matrix>& matrix,
                      const std::optional<geom::ColorTransform>& colorTransform, std::optional<BlendMode> blendMode,
                      const std::optional<geom::Rectangle>& clipRect, bool smoothing) {
  if (!source) return;
  RenderList::drawObject(*this, *source, matrix.value_or(geom::Matrix()),
                         colorTransform.value_or(geom::ColorTransform()), blendMode.value_or(BlendMode::NORMAL),
                         clipRect, smoothing);
}

}  // namespace platform::display
