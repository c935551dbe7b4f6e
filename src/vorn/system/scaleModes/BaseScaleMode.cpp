#include "vorn/system/scaleModes/BaseScaleMode.h"

#include <cmath>

#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/VxGame.h"
#include "vorn/math/VxPoint.h"

namespace vorn::system::scaleModes {

using math::VxPoint;
using runtime::Ref;

void BaseScaleMode::init() {
  deviceSize = VxPoint::get(0, 0);
  gameSize = VxPoint::get(0, 0);
  scale = VxPoint::get(0, 0);
  offset = VxPoint::get(0, 0);
}

void BaseScaleMode::onMeasure(int32_t width, int32_t height) {
  updateGameSize(width, height);
  updateDeviceSize(width, height);
  updateScaleOffset();
  updateGameScale();
  updateGamePosition();
}

void BaseScaleMode::updateGameSize(int32_t width, int32_t height) { gameSize->set(width, height); }

void BaseScaleMode::updateDeviceSize(int32_t width, int32_t height) { deviceSize->set(width, height); }

void BaseScaleMode::updateScaleOffset() {
  scale->set(gameSize->x / VxG::width, gameSize->y / VxG::height);
  zoom->set(VxCamera::defaultZoom, VxCamera::defaultZoom);
  // A removed (destroyed) current camera has no sprite to ask: the default zoom.
  if (VxG::camera && VxG::camera->flashSprite) {
    Ref<VxPoint> cameraScale = VxG::camera->getScale();
    zoom->set(cameraScale->x, cameraScale->y);
  }
  // The cameras carry the zoom; the game object carries only what is left.
  scale->set(scale->x / zoom->x, scale->y / zoom->y);
  // An odd leftover puts the extra pixel in the left (top) bar.
  offset->set(runtime::toInt(std::ceil((deviceSize->x - gameSize->x) * 0.5)),
              runtime::toInt(std::ceil((deviceSize->y - gameSize->y) * 0.5)));
}

void BaseScaleMode::updateGameScale() {
  if (!VxG::game) return;  // measured before any game exists: nothing to scale
  VxG::game->set_scaleX(scale->x);
  VxG::game->set_scaleY(scale->y);
}

void BaseScaleMode::updateGamePosition() {
  if (!VxG::game) return;
  VxG::game->set_x(offset->x);
  VxG::game->set_y(offset->y);
}

void BaseScaleMode::staticInit() {
  staticClass();
  zoom = VxPoint::get(0, 0);
}

}  // namespace vorn::system::scaleModes
