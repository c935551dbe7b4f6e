#pragma once
// Pixel-exact tests: whether the drawn pixels of two sprites meet on screen,
// and whether a world point lies on a visible pixel of a sprite; and the four
// solid blocks of a camera wall.
//
// The scratch geometry is shared by every call, so the tests are not
// re-entrant. A turned or scaled sprite is painted into a scratch bitmap from
// the bitmap pool for the test and the bitmap is put back before returning.

#include <cstdint>

#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Ref.h"

namespace runtime {
class ClassInfo;
}

namespace vorn {
class VxCamera;
class VxSprite;
class VxBasic;
}  // namespace vorn
namespace vorn::group {
template <class T>
class VxTypedGroup;
}

namespace vorn::util {

class VxCollision {
 public:
  VxCollision() = delete;

  // A = contact, B = target.
  static inline platform::geom::Point pointA, pointB, centerA, centerB;
  static inline platform::geom::Matrix matrixA, matrixB, testMatrix;
  static inline platform::geom::Rectangle boundsA, boundsB;

  // True when some screen pixel is covered by both sprites with both alphas at
  // least alphaTolerance; the camera defaults to VxG.camera.
  static bool pixelPerfectCheck(const runtime::Ref<VxSprite>& contact, const runtime::Ref<VxSprite>& target,
                                int32_t alphaTolerance = 1, runtime::Ref<VxCamera> camera = nullptr);
  // A world point on a pixel of target whose alpha, times the sprite's alpha,
  // is at least alphaTolerance; the rectangle test includes all four edges.
  static bool pixelPerfectPointCheck(int32_t pointX, int32_t pointY, const runtime::Ref<VxSprite>& target,
                                     int32_t alphaTolerance = 1);
  // Left, right, top and bottom blocks, each thickness deep, round the
  // camera's view (placeOutside) or just inside it; the caller adds the group
  // to its state. With adjustWorldBounds the world bounds become their box.
  static runtime::Ref<group::VxTypedGroup<VxBasic>> createCameraWall(const runtime::Ref<VxCamera>& camera,
                                                                     bool placeOutside, int32_t thickness,
                                                                     bool adjustWorldBounds = false);

  static const runtime::ClassInfo& staticClass();
  // Resets the scratch geometry; part of the bootstrap of statics.
  static void staticInit();
};

}  // namespace vorn::util
