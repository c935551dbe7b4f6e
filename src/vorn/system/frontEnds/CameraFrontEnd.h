#pragma once
// The cameras the game draws through, in drawing order (VxG::cameras), and
// what is done to all of them at once. Its list is also VxCamera's default
// camera list. The game object runs the walks: update each step, then each
// frame lock, (drawing), render and unlock.

#include <cstdint>

#include "runtime/Object.h"
#include "vorn/VxCamera.h"

namespace vorn::system::frontEnds {

class CameraFrontEnd : public runtime::Object {
  VORN_CLASS()
 public:
  // Each camera's ID is its index here.
  runtime::Ref<VxBasic::CameraList> list;

  void init();

  // Puts the camera's sprite just below the game's input container.
  virtual runtime::Ref<VxCamera> add_vorn_VxCamera(const runtime::Ref<VxCamera>& camera);
  // Destroys the camera when asked, even one that is not listed.
  virtual void remove(const runtime::Ref<VxCamera>& camera, bool destroy = true);
  // Destroys every camera and lists the given one, or a new camera of the
  // game's size, as VxG::camera.
  virtual void reset(const runtime::Ref<VxCamera>& camera = nullptr);
  virtual void flash(uint32_t color = 0xFFFFFFFFu, double duration = 1, VxCamera::Complete onComplete = nullptr,
                     bool force = false);
  virtual void fade(uint32_t color = 0xFF000000u, double duration = 1, bool fadeIn = false,
                    VxCamera::Complete onComplete = nullptr, bool force = false);
  // A null direction is passed on; each camera applies its own default.
  virtual void shake(double intensity = 0.05, double duration = 0.5, VxCamera::Complete onComplete = nullptr,
                     bool force = true, const runtime::Ref<VxCameraShakeDirection>& direction = nullptr);
  // Clears and fills every visible camera before anything draws.
  virtual void lock();
  virtual void render();
  // The visible cameras' flash and fade, over what was drawn.
  virtual void unlock();
  virtual void update();
  // The current camera's colour (opaque black without one); setting it
  // colours every listed camera.
  virtual uint32_t get_bgColor() const;
  virtual uint32_t set_bgColor(uint32_t color);

  runtime::Ref<VxCamera> add(const runtime::Ref<VxCamera>& camera) { return add_vorn_VxCamera(camera); }
};

}  // namespace vorn::system::frontEnds
