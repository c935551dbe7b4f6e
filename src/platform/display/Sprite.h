#pragma once
// A container with its own vector drawing, drawn below its children.

#include "platform/Ref.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"

namespace platform::display {

class Sprite : public DisplayObjectContainer {
 public:
  void init();

  const Ref<Graphics>& get_graphics() const { return graphics_; }

  void renderContent(RenderPass& pass) override;
  std::optional<geom::Rectangle> contentBounds() override;

 private:
  Ref<Graphics> graphics_;
};

}  // namespace platform::display
