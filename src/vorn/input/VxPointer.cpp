/*
 * Converts a global screen position into camera coordinates and tests the result against objects.
 * The owner first stores the raw position with setGlobalScreenPositionUnsafe, then calls
 * updatePositions to refresh x, y, screenX and screenY. overlaps and toPoint read the stored x and
 * y, so they answer for the last updatePositions.
 */
#include "vorn/input/VxPointer.h"

#include "runtime/Error.h"
#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/VxObject.h"
#include "vorn/group/VxTypedGroup.h"
#include "vorn/math/VxPoint.h"
#include "vorn/util/LabelValuePair.h"
#include "vorn/util/VxStringUtil.h"

namespace vorn::input {

using math::VxPoint;
using runtime::Dynamic;
using runtime::Ref;

Ref<VxPoint> VxPointer::getScreenPosition(Ref<VxCamera> camera, Ref<VxPoint> point) {
  if (!camera) camera = VxG::camera;
  if (!point) point = VxPoint::get();
  // The camera's offset comes off before the zoom is divided out: global 100 with camera x 20 and
  // zoom 2 gives 40.
  point->set_x((_globalScreenX - camera->x) / camera->get_zoom());
  point->set_y((_globalScreenY - camera->y) / camera->get_zoom());
  return point;
}

Ref<VxPoint> VxPointer::getWorldPosition(Ref<VxCamera> camera, Ref<VxPoint> point) {
  if (!camera) camera = VxG::camera;
  if (!point) point = VxPoint::get();
  // No point is passed on, so this is a pooled temporary that must go back with put; the caller's
  // point receives only the sum.
  const Ref<VxPoint> screen = getScreenPosition(camera);
  point->set_x(screen->x + camera->scroll->x);
  point->set_y(screen->y + camera->scroll->y);
  screen->put();
  return point;
}

Ref<VxPoint> VxPointer::toPoint() { return VxPoint::get(x, y); }

bool VxPointer::overlaps(const Ref<VxBasic>& target, const Ref<VxCamera>& camera) {
  if (!target) return false;
  bool result = false;
  if (const Ref<group::VxTypedGroupBase> group = group::VxTypedGroupBase::resolveGroup(target)) {
    // Every existing member is asked, whatever the answers so far.
    for (int32_t i = 0; i < group->length; ++i) {
      const Ref<VxBasic> member = group->basicAt(i);
      if (member && member->get_exists() && overlaps(member, camera)) result = true;
    }
    return result;
  }
  // A target that is neither a group nor a VxObject has no area to test, so it raises an error
  // instead of answering false.
  const Ref<VxObject> object = std::dynamic_pointer_cast<VxObject>(target);
  if (!object) throw runtime::Error("Invalid Cast");
  const Ref<VxPoint> point = VxPoint::get(x, y);
  result = object->overlapsPoint(point, true, camera);
  point->put();
  return result;
}

void VxPointer::setGlobalScreenPositionUnsafe(int32_t newX, int32_t newY) {
  _globalScreenX = newX;
  _globalScreenY = newY;
}

void VxPointer::updatePositions() {
  const Ref<VxPoint> screen = getScreenPosition();
  screenX = runtime::toInt(screen->x);
  screenY = runtime::toInt(screen->y);
  screen->put();
  const Ref<VxPoint> world = getWorldPosition();
  x = runtime::toInt(world->x);
  y = runtime::toInt(world->y);
  world->put();
}

std::string VxPointer::toString() const {
  using util::LabelValuePair;
  return util::VxStringUtil::getDebugString({LabelValuePair::weak("x", x), LabelValuePair::weak("y", y)});
}

}  // namespace vorn::input
