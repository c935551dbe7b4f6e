#pragma once
// The position record of a pointer on the game's display. Its owner sets the
// global screen position (for instance from the stage's mouse events); the
// pointer converts it into a camera's screen and world coordinates and tests
// it against objects and groups.

#include <cstdint>
#include <string>

#include "runtime/Object.h"

namespace vorn {
class VxBasic;
class VxCamera;
}  // namespace vorn
namespace vorn::math {
class VxPoint;
}

namespace vorn::input {

class VxPointer : public runtime::Object {
  VORN_CLASS()
 public:
  // World and default-camera screen positions as updatePositions last computed them.
  int32_t x = 0;
  int32_t y = 0;
  int32_t screenX = 0;
  int32_t screenY = 0;
  int32_t _globalScreenX = 0;
  int32_t _globalScreenY = 0;

  // The camera defaults to VxG::camera, the point to a pooled one the caller owns.
  virtual runtime::Ref<math::VxPoint> getWorldPosition(runtime::Ref<VxCamera> camera = nullptr,
                                                       runtime::Ref<math::VxPoint> point = nullptr);
  virtual runtime::Ref<math::VxPoint> getScreenPosition(runtime::Ref<VxCamera> camera = nullptr,
                                                        runtime::Ref<math::VxPoint> point = nullptr);
  virtual runtime::Ref<math::VxPoint> toPoint();
  // Whether the world position lies in the object, or in any existing member
  // of a group (searched through nested groups). A null target overlaps nothing.
  virtual bool overlaps(const runtime::Ref<VxBasic>& target, const runtime::Ref<VxCamera>& camera = nullptr);
  // Changes nothing else until updatePositions.
  virtual void setGlobalScreenPositionUnsafe(int32_t newX, int32_t newY);
  // Both positions on VxG::camera, truncated toward zero.
  virtual void updatePositions();

  std::string toString() const override;
};

}  // namespace vorn::input
