#include "vorn/VxBasic.h"

#include "runtime/Reflect.h"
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

Ref<VxCamera> VxBasic::get_camera() const {
  if (_cameras && !_cameras->empty()) return (*_cameras)[0];
  const Ref<CameraList> defaults = defaultCameras();
  return defaults && !defaults->empty() ? (*defaults)[0] : nullptr;
}

Ref<VxCamera> VxBasic::set_camera(const Ref<VxCamera>& value) {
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

namespace {

runtime::Dynamic camerasToDynamic(const Ref<VxBasic::CameraList>& list) {
  return list ? runtime::toDynamic(*list) : runtime::Dynamic();
}

Ref<VxBasic::CameraList> camerasFromDynamic(const runtime::Dynamic& v) {
  if (v.isNull()) return nullptr;
  return std::make_shared<VxBasic::CameraList>(runtime::castDynamic<VxBasic::CameraList>(v));
}

}  // namespace

const runtime::ClassInfo& VxBasic::staticClass() {
  using runtime::CallArgs;
  using runtime::Dynamic;
  static const runtime::ClassInfo info("vorn.VxBasic", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxBasic>(c)
        .var("ID", &VxBasic::ID)
        .prop("active", &VxBasic::active, &VxBasic::set_active)
        .prop("visible", &VxBasic::visible, &VxBasic::set_visible)
        .prop("alive", &VxBasic::alive, &VxBasic::set_alive)
        .prop("exists", &VxBasic::exists, &VxBasic::set_exists)
        .var("vornType", &VxBasic::vornType)
        .accessors(
            "_cameras", [](VxBasic& b) { return camerasToDynamic(b._cameras); },
            [](VxBasic& b, Dynamic v) { b._cameras = camerasFromDynamic(v); })
        .accessors(
            "camera", [](VxBasic& b) { return Dynamic(b.get_camera()); },
            [](VxBasic& b, Dynamic v) { b.set_camera(v.as<VxCamera>()); })
        .accessors(
            "cameras", [](VxBasic& b) { return camerasToDynamic(b.get_cameras()); },
            [](VxBasic& b, Dynamic v) { b.set_cameras(camerasFromDynamic(v)); })
        .method("destroy", &VxBasic::destroy)
        .method("kill", &VxBasic::kill)
        .method("revive", &VxBasic::revive)
        .method("update", &VxBasic::update)
        .method("draw", &VxBasic::draw)
        .method("set_visible", [](VxBasic& b, const CallArgs& a) { return Dynamic(b.set_visible(a.boolean(0))); })
        .method("set_active", [](VxBasic& b, const CallArgs& a) { return Dynamic(b.set_active(a.boolean(0))); })
        .method("set_exists", [](VxBasic& b, const CallArgs& a) { return Dynamic(b.set_exists(a.boolean(0))); })
        .method("set_alive", [](VxBasic& b, const CallArgs& a) { return Dynamic(b.set_alive(a.boolean(0))); })
        .method("toString", &VxBasic::toString)
        .creatable();
  });
  return info;
}

}  // namespace vorn
