/*
 * Routes drawing and bounds to the Graphics that init creates.
 */
#include "platform/display/Sprite.h"

#include "platform/display/RenderList.h"

namespace platform::display {

void Sprite::init() {
  DisplayObjectContainer::init();
  graphics_ = make<Graphics>();
}

void Sprite::renderContent(RenderPass& pass) { RenderList::drawGraphics(pass, *graphics_); }

// Own drawing only: the children's extents are not included here.
std::optional<geom::Rectangle> Sprite::contentBounds() { return graphics_->bounds(); }

}  // namespace platform::display
