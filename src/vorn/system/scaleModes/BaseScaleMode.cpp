#include "vorn/system/scaleModes/BaseScaleMode.h"

#include <cmath>

#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/VxGame.h"

namespace vorn::system::scaleModes {

void BaseScaleMode::gameSizeFor(int32_t width, int32_t height, int32_t& gameWidth, int32_t& gameHeight) {
  gameWidth = width;
  gameHeight = height;
}

void BaseScaleMode::onMeasure(int32_t width, int32_t height) {
  if (!VxG::game) return;  // nothing to place yet
  int32_t gameWidth = 0, gameHeight = 0;
  gameSizeFor(width, height, gameWidth, gameHeight);
  // The cameras carry the zoom; the game object carries what is left.
  double zoomX = VxCamera::defaultZoom, zoomY = VxCamera::defaultZoom;
  if (VxG::camera && VxG::camera->flashSprite) {
    zoomX = VxG::camera->flashSprite->get_scaleX();
    zoomY = VxG::camera->flashSprite->get_scaleY();
  }
  VxG::game->set_scaleX(static_cast<double>(gameWidth) / VxG::width / zoomX);
  VxG::game->set_scaleY(static_cast<double>(gameHeight) / VxG::height / zoomY);
  VxG::game->set_x(runtime::toInt(std::ceil((width - gameWidth) * 0.5)));
  VxG::game->set_y(runtime::toInt(std::ceil((height - gameHeight) * 0.5)));
}

const runtime::ClassInfo& BaseScaleMode::staticClass() {
  static const runtime::ClassInfo info("vorn.system.scaleModes.BaseScaleMode", &Object::staticClass(),
                                       [](runtime::ClassInfo& c) {
                                         runtime::ClassBuilder<BaseScaleMode>(c)
                                             .method("onMeasure",
                                                     [](BaseScaleMode& m, const runtime::CallArgs& a) {
                                                       m.onMeasure(a.integer(0), a.integer(1));
                                                       return runtime::Dynamic();
                                                     })
                                             .creatable();
                                       });
  return info;
}

}  // namespace vorn::system::scaleModes
