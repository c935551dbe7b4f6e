/*
 * Keeps an object's state flags and camera list. kill, revive and destroy change the flags through
 * the virtual setters, so a subclass override sees those changes. A null camera list means the
 * default one, which is looked up again at each read and so follows later changes.
 */
#include "vorn/VxBasic.h"

#include "vorn/VxCamera.h"
#include "vorn/util/LabelValuePair.h"
#include "vorn/util/VxStringUtil.h"

namespace vorn {

using runtime::Ref;

namespace {

Ref<VxBasic::CameraList> defaultCameras() {
  return VxCamera::defaultCameras;
}

}  // namespace

void VxBasic::destroy() {
  set_exists(false);
  _cameras = nullptr;
}

void VxBasic::kill() {
  set_alive(false);
  set_exists(false);
}

void VxBasic::revive() {
  set_alive(true);
  set_exists(true);
}

bool VxBasic::set_visible(bool value) { return visible = value; }
bool VxBasic::set_active(bool value) { return active = value; }
bool VxBasic::set_exists(bool value) { return exists = value; }
bool VxBasic::set_alive(bool value) { return alive = value; }

// An empty list of its own falls back to the default camera here, whereas get_cameras returns the
// empty list.
Ref<VxCamera> VxBasic::get_camera() const {
  if (_cameras && !_cameras->empty()) return (*_cameras)[0];
  const Ref<CameraList> defaults = defaultCameras();
  return defaults && !defaults->empty() ? (*defaults)[0] : nullptr;
}

Ref<VxCamera> VxBasic::set_camera(const Ref<VxCamera>& value) {
  // A null list gets a new private one, leaving the defaults alone; otherwise slot 0 changes for
  // whoever shares the list.
  if (!_cameras)
    _cameras = std::make_shared<CameraList>(CameraList{value});
  else if (_cameras->empty())
    _cameras->push_back(value);
  else
    (*_cameras)[0] = value;
  return value;
}

Ref<VxBasic::CameraList> VxBasic::get_cameras() const {
  return _cameras ? _cameras : defaultCameras();
}

Ref<VxBasic::CameraList> VxBasic::set_cameras(const Ref<CameraList>& value) { return _cameras = value; }

std::string VxBasic::toString() const {
  using util::LabelValuePair;
  return util::VxStringUtil::getDebugString({LabelValuePair::weak("active", active),
                                             LabelValuePair::weak("visible", visible),
                                             LabelValuePair::weak("alive", alive),
                                             LabelValuePair::weak("exists", exists)});
}

}  // namespace vorn
