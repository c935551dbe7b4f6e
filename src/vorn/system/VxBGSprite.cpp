/*
 * Keeps one transparent pixel and, on each draw, queues it as a stretched quad for every usable
 * camera, with _point as scratch space.
 */
#include "vorn/system/VxBGSprite.h"

#include <cstddef>
#include <string>

#include "runtime/Reflect.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/system/frontEnds/BitmapFrontEnd.h"
#include "vorn/system/layer/DrawStackItem.h"
#include "vorn/system/layer/frames/VxFrame.h"

namespace vorn::system {

void VxBGSprite::init() {
  VxSprite::init();
  // The unique key keeps the pixel from being shared, so recolouring it changes this sprite alone.
  makeGraphic(1, 1, 0x00000000u, true, VxG::bitmap->getUniqueKey(std::string("bg_graphic_")));
  scrollFactor->set(0, 0);
}

void VxBGSprite::draw() {
  // A destroyed sprite has no frame (and no scratch point) left.
  if (!frame || !_point) return;
  const runtime::Ref<CameraList> cameras = get_cameras();
  if (!cameras) return;
  for (std::size_t i = 0; i < cameras->size(); ++i) {
    const runtime::Ref<VxCamera>& camera = (*cameras)[i];
    if (!camera || !camera->get_visible() || !camera->get_exists()) continue;
    layer::DrawStackItem& item = *camera->getDrawStackItem(cachedGraphics, isColored, _blendInt, false);
    const double w = camera->get_width();
    const double h = camera->get_height();
    _point->set(w * 0.5, h * 0.5);
    // A 640 x 480 camera gets the centre (320, 240) and the matrix 640, 0, 0, 480.
    appendQuad(item, _point->x, _point->y, frame->tileID, w, 0, 0, h, alpha);
  }
}

}  // namespace vorn::system
