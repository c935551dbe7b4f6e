#pragma once
// A display object with vector drawing and no children.

#include "platform/Ref.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace platform::display {

class Shape : public DisplayObject {
 public:
  void init();

  const Ref<Graphics>& get_graphics() const { return graphics_; }

  void renderContent(RenderPass& pass) override;
  std::optional<geom::Rectangle> contentBounds() override;

 private:
  Ref<Graphics> graphics_;
};

}  // namespace platform::display
