/*
 * Keeps an ordered list of cameras and applies each operation to them in turn. init has to run
 * first, as it makes the list that the other methods use without a null check and shares it with
 * VxCamera::defaultCameras. Adding and removing keep the list, the camera IDs and the game's
 * display children in step. The walks go by index and read the size again at each step, because a
 * camera's update can change the list midway.
 */
#include "vorn/system/frontEnds/CameraFrontEnd.h"

#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/VxGame.h"

namespace vorn::system::frontEnds {

using runtime::Ref;

namespace {

// The walks of the draw skip cameras that are gone or hidden.
bool drawn(const Ref<VxCamera>& camera) { return camera && camera->get_exists() && camera->get_visible(); }

// Has to run before the camera is destroyed, while flashSprite is still set; afterwards the sprite
// could not be found to take it off the display.
void detach(const Ref<VxCamera>& camera) {
  // Without a game (engine parts used on their own) no sprite was placed.
  if (VxG::game && camera->flashSprite) VxG::game->removeChild(camera->flashSprite);
}

}  // namespace

void CameraFrontEnd::init() {
  list = std::make_shared<VxBasic::CameraList>();
  VxCamera::defaultCameras = list;
}

Ref<VxCamera> CameraFrontEnd::add_vorn_VxCamera(const Ref<VxCamera>& camera) {
  // Inserting at the input container's own index pushes the container up by one: with it at index
  // 2, the new sprite takes 2 and the container moves to 3. Later cameras thus land above earlier
  // ones.
  if (VxG::game)
    VxG::game->addChildAt(camera->flashSprite, VxG::game->getChildIndex(VxG::game->_inputContainer));
  list->push_back(camera);
  camera->ID = static_cast<int32_t>(list->size()) - 1;
  return camera;
}

void CameraFrontEnd::remove(const Ref<VxCamera>& camera, bool destroy) {
  for (std::size_t i = 0; i < list->size(); ++i) {
    if ((*list)[i] != camera) continue;
    detach(camera);
    list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
    break;
  }
  // Closes the gap in the IDs: after index 1 of three cameras is removed, the last one's ID goes
  // from 2 to 1.
  for (std::size_t i = 0; i < list->size(); ++i) (*list)[i]->ID = static_cast<int32_t>(i);
  if (destroy && camera) camera->destroy();
}

void CameraFrontEnd::reset(const Ref<VxCamera>& camera) {
  for (std::size_t i = 0; i < list->size(); ++i) {
    Ref<VxCamera> old = (*list)[i];
    detach(old);
    old->destroy();
  }
  // Emptied in place and not replaced, because the default camera list is this same object.
  list->clear();
  // Made while VxG::camera is still the old one, so the background carries over.
  Ref<VxCamera> next = camera ? camera : runtime::make<VxCamera>(0, 0, VxG::width, VxG::height);
  add_vorn_VxCamera(next);
  VxG::camera = next;
  next->ID = 0;
  VxCamera::defaultCameras = list;
}

// Each camera is handed onComplete separately; nothing here waits for the last one to finish. The
// same goes for fade and shake.
void CameraFrontEnd::flash(uint32_t color, double duration, VxCamera::Complete onComplete, bool force) {
  for (std::size_t i = 0; i < list->size(); ++i) {
    Ref<VxCamera> camera = (*list)[i];
    camera->flash(color, duration, onComplete, force);
  }
}

void CameraFrontEnd::fade(uint32_t color, double duration, bool fadeIn, VxCamera::Complete onComplete, bool force) {
  for (std::size_t i = 0; i < list->size(); ++i) {
    Ref<VxCamera> camera = (*list)[i];
    camera->fade(color, duration, fadeIn, onComplete, force);
  }
}

void CameraFrontEnd::shake(double intensity, double duration, VxCamera::Complete onComplete, bool force,
                           const Ref<VxCameraShakeDirection>& direction) {
  for (std::size_t i = 0; i < list->size(); ++i) {
    Ref<VxCamera> camera = (*list)[i];
    camera->shake(intensity, duration, onComplete, force, direction);
  }
}

void CameraFrontEnd::lock() {
  for (std::size_t i = 0; i < list->size(); ++i) {
    Ref<VxCamera> camera = (*list)[i];
    if (!drawn(camera)) continue;
    camera->clearDrawStack();
    camera->canvas->get_graphics()->clear();
    // The low 24 bits are the colour and the top 8 the alpha, scaled to 0 to 1: 0x80FF0000 fills
    // with 0xFF0000 at 128 / 255, about 0.5.
    camera->fill(camera->bgColor & 0xFFFFFFu, camera->useBgAlphaBlending, (camera->bgColor >> 24) / 255.0);
  }
}

void CameraFrontEnd::render() {
  for (std::size_t i = 0; i < list->size(); ++i) {
    Ref<VxCamera> camera = (*list)[i];
    if (drawn(camera)) camera->render();
  }
}

void CameraFrontEnd::unlock() {
  for (std::size_t i = 0; i < list->size(); ++i) {
    Ref<VxCamera> camera = (*list)[i];
    if (drawn(camera)) camera->drawFX();
  }
}

void CameraFrontEnd::update() {
  for (std::size_t i = 0; i < list->size(); ++i) {
    // The local reference keeps the camera alive if its own update takes it off the list.
    Ref<VxCamera> camera = (*list)[i];
    if (!camera || !camera->get_exists()) continue;
    if (camera->get_active()) camera->update();
    // An effect's completion callback may have removed and destroyed it.
    if (!camera->flashSprite) continue;
    // Inactive cameras are placed too: this is where x, y and visible reach the display.
    camera->flashSprite->set_x(camera->x + camera->get_flashOffset()->x);
    camera->flashSprite->set_y(camera->y + camera->get_flashOffset()->y);
    camera->flashSprite->set_visible(camera->get_visible());
  }
}

uint32_t CameraFrontEnd::get_bgColor() const { return VxG::camera ? VxG::camera->bgColor : 0xFF000000u; }

uint32_t CameraFrontEnd::set_bgColor(uint32_t color) {
  // Only the field changes here; the colour reaches the canvas when the next lock fills it.
  for (std::size_t i = 0; i < list->size(); ++i) (*list)[i]->bgColor = color;
  return color;
}

}  // namespace vorn::system::frontEnds
