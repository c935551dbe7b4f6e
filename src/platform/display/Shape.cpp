/*
 * Drawing and bounds both go through the Graphics made in init, so init must run before either.
 */
#include "platform/display/Shape.h"

#include "platform/display/RenderList.h"

namespace platform::display {

void Shape::init() {
  DisplayObject::init();
  graphics_ = make<Graphics>();
}

void Shape::renderContent(RenderPass& pass) { RenderList::drawGraphics(pass, *graphics_); }

std::optional<geom::Rectangle> Shape::contentBounds() { return graphics_->bounds(); }

}  // namespace platform::display
