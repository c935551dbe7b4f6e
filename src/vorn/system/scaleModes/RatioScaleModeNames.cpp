/*
 * Registers the ratio mode as a child of the base mode and adds no members, since the base
 * description already lists the virtual updateGameSize that this mode overrides.
 */
#include "vorn/system/scaleModes/RatioScaleMode.h"

#include <cmath>

#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/math/VxPoint.h"

namespace vorn::system::scaleModes {

const runtime::ClassInfo& RatioScaleMode::staticClass() {
  static const runtime::ClassInfo info(
      "vorn.system.scaleModes.RatioScaleMode", &BaseScaleMode::staticClass(),
      [](runtime::ClassInfo& c) { runtime::ClassBuilder<RatioScaleMode>(c).creatable(); });
  return info;
}

}  // namespace vorn::system::scaleModes
