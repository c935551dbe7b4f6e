#include "vorn/VxCamera.h"

#include "runtime/Reflect.h"
#include "vorn/system/frontEnds/CameraFrontEnd.h"
#include "vorn/VxG.h"

namespace vorn {

void VxCamera::init(double x_, double y_, int32_t width_, int32_t height_, double zoom_) {
  VxBasic::init();
  x = x_;
  y = y_;
  width = width_;
  height = height_;
  zoom = zoom_ == 0 ? defaultZoom : zoom_;
  if (VxG::cameras) bgColor = VxG::cameras->get_bgColor();
  flashSprite = runtime::make<platform::display::Sprite>();
  canvas = runtime::make<platform::display::Sprite>();
  flashSprite->addChild(canvas);
  flashSprite->set_scaleX(zoom);
  flashSprite->set_scaleY(zoom);
}

void VxCamera::destroy() {
  VxBasic::destroy();
  flashSprite = nullptr;
  canvas = nullptr;
}

void VxCamera::fill(uint32_t color, bool blendAlpha, double alpha) {
  (void)blendAlpha;  // no bitmap buffer below the canvas yet: both paths draw the same
  auto graphics = canvas->get_graphics();
  graphics->beginFill(color & 0xFFFFFFu, alpha);
  graphics->drawRect(0, 0, width, height);
  graphics->endFill();
}

void VxCamera::staticInit() {
  staticClass();
  defaultZoom = 1;
  defaultCameras = nullptr;
}

const runtime::ClassInfo& VxCamera::staticClass() {
  static const runtime::ClassInfo info("vorn.VxCamera", &VxBasic::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxCamera>(c)
        .staticVar("defaultZoom", &VxCamera::defaultZoom)
        .var("x", &VxCamera::x)
        .var("y", &VxCamera::y)
        .var("width", &VxCamera::width)
        .var("height", &VxCamera::height)
        .var("zoom", &VxCamera::zoom)
        .var("bgColor", &VxCamera::bgColor)
        .var("useBgAlphaBlending", &VxCamera::useBgAlphaBlending)
        .creatable();
  });
  return info;
}

}  // namespace vorn
