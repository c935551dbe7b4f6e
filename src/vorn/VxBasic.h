#pragma once
// The root of everything the engine updates or draws. Containers update a
// member only when it exists and is active, and draw it only when it exists
// and is visible.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Object.h"
#include "vorn/IVxBasic.h"
#include "vorn/VxType.h"

namespace vorn {

class VxCamera;

class VxBasic : public runtime::Object, public IVxBasic {
  VORN_CLASS()
 public:
  // Camera lists are shared by reference: an object without cameras of its
  // own follows the default list, including cameras added to it later.
  using CameraList = std::vector<runtime::Ref<VxCamera>>;

  int32_t ID = -1;
  int32_t vornType = VxType::NONE;

  void init() {}

  void destroy() override;
  void kill() override;
  void revive() override;
  void update() override {}
  void draw() override {}

  virtual bool set_visible(bool value);
  virtual bool set_active(bool value);
  virtual bool set_exists(bool value);
  virtual bool set_alive(bool value);

  virtual runtime::Ref<VxCamera> get_camera() const;
  virtual runtime::Ref<VxCamera> set_camera(const runtime::Ref<VxCamera>& value);
  virtual runtime::Ref<CameraList> get_cameras() const;
  virtual runtime::Ref<CameraList> set_cameras(const runtime::Ref<CameraList>& value);

  std::string toString() const override;

  int32_t get_ID() const override { return ID; }
  bool get_active() const override { return active; }
  bool get_visible() const override { return visible; }
  bool get_alive() const override { return alive; }
  bool get_exists() const override { return exists; }

 protected:
  // Written only through their setters, which subclasses override, or by the
  // class and its subclasses.
  bool active = true;
  bool visible = true;
  bool alive = true;
  bool exists = true;
  runtime::Ref<CameraList> _cameras;  // null: the default cameras
};

}  // namespace vorn
