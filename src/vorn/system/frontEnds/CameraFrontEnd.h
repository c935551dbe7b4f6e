#pragma once
// Stand-in for the camera list until its own subsystem lands: the list, add,
// remove and reset, the background colour, and the per-step and per-draw walks
// the game loop performs. Camera-wide effects come with that subsystem.

#include <cstdint>

#include "runtime/Object.h"
#include "vorn/VxCamera.h"

namespace vorn::system::frontEnds {

class CameraFrontEnd : public runtime::Object {
  VORN_CLASS()
 public:
  // Also published as VxCamera::defaultCameras.
  runtime::Ref<VxBasic::CameraList> list;

  void init();

  // Puts the camera's sprite just below the game's input container.
  virtual runtime::Ref<VxCamera> add(const runtime::Ref<VxCamera>& camera);
  virtual void remove(const runtime::Ref<VxCamera>& camera, bool destroy = true);
  // Rebuilds the list with the given camera or a new default one.
  virtual void reset(const runtime::Ref<VxCamera>& camera = nullptr);

  // The loop's walks over the list.
  virtual void update();
  virtual void lock();
  virtual void render();
  virtual void unlock();

  uint32_t get_bgColor() const;
  uint32_t set_bgColor(uint32_t color);
};

}  // namespace vorn::system::frontEnds
