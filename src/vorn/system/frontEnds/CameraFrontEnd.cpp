#include "vorn/system/frontEnds/CameraFrontEnd.h"

#include <algorithm>

#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/VxGame.h"

namespace vorn::system::frontEnds {

using runtime::Ref;

void CameraFrontEnd::init() {
  list = std::make_shared<VxBasic::CameraList>();
  VxCamera::defaultCameras = list;
}

Ref<VxCamera> CameraFrontEnd::add(const Ref<VxCamera>& camera) {
  if (VxG::game) VxG::game->addChildAt(camera->flashSprite, VxG::game->getChildIndex(VxG::game->_inputContainer));
  list->push_back(camera);
  camera->ID = static_cast<int32_t>(list->size()) - 1;
  return camera;
}

void CameraFrontEnd::remove(const Ref<VxCamera>& camera, bool destroy) {
  auto it = std::find(list->begin(), list->end(), camera);
  if (it != list->end()) {
    if (VxG::game && camera->flashSprite && camera->flashSprite->get_parent() == VxG::game)
      VxG::game->removeChild(camera->flashSprite);
    list->erase(it);
  }
  for (std::size_t i = 0; i < list->size(); ++i) (*list)[i]->ID = static_cast<int32_t>(i);
  if (destroy && camera) camera->destroy();
}

void CameraFrontEnd::reset(const Ref<VxCamera>& camera) {
  for (std::size_t i = 0; i < list->size(); ++i) {
    const Ref<VxCamera>& old = (*list)[i];
    if (VxG::game && old->flashSprite && old->flashSprite->get_parent() == VxG::game)
      VxG::game->removeChild(old->flashSprite);
    old->destroy();
  }
  list->clear();
  Ref<VxCamera> next = camera ? camera : runtime::make<VxCamera>(0, 0, VxG::width, VxG::height);
  add(next);
  next->ID = 0;
  VxG::camera = next;
  VxCamera::defaultCameras = list;
}

void CameraFrontEnd::update() {
  for (std::size_t i = 0; i < list->size(); ++i) {
    Ref<VxCamera> camera = (*list)[i];
    if (!camera || !camera->exists) continue;
    if (camera->active) camera->update();
    camera->flashSprite->set_x(camera->x + camera->_flashOffsetX);
    camera->flashSprite->set_y(camera->y + camera->_flashOffsetY);
    camera->flashSprite->set_visible(camera->visible);
  }
}

void CameraFrontEnd::lock() {
  for (std::size_t i = 0; i < list->size(); ++i) {
    Ref<VxCamera> camera = (*list)[i];
    if (!camera || !camera->exists || !camera->visible) continue;
    camera->clearDrawStack();
    camera->canvas->get_graphics()->clear();
    camera->fill(camera->bgColor & 0xFFFFFFu, camera->useBgAlphaBlending, (camera->bgColor >> 24) / 255.0);
  }
}

void CameraFrontEnd::render() {
  for (std::size_t i = 0; i < list->size(); ++i) {
    Ref<VxCamera> camera = (*list)[i];
    if (camera && camera->exists && camera->visible) camera->render();
  }
}

void CameraFrontEnd::unlock() {
  for (std::size_t i = 0; i < list->size(); ++i) {
    Ref<VxCamera> camera = (*list)[i];
    if (camera && camera->exists && camera->visible) camera->drawFX();
  }
}

uint32_t CameraFrontEnd::get_bgColor() const { return VxG::camera ? VxG::camera->bgColor : 0xFF000000u; }

uint32_t CameraFrontEnd::set_bgColor(uint32_t color) {
  for (std::size_t i = 0; i < list->size(); ++i) (*list)[i]->bgColor = color;
  return color;
}

const runtime::ClassInfo& CameraFrontEnd::staticClass() {
  static const runtime::ClassInfo info("vorn.system.frontEnds.CameraFrontEnd", &Object::staticClass(),
                                       [](runtime::ClassInfo& c) {
                                         runtime::ClassBuilder<CameraFrontEnd>(c)
                                             .method("update", &CameraFrontEnd::update)
                                             .method("lock", &CameraFrontEnd::lock)
                                             .method("render", &CameraFrontEnd::render)
                                             .method("unlock", &CameraFrontEnd::unlock)
                                             .creatable();
                                       });
  return info;
}

}  // namespace vorn::system::frontEnds
