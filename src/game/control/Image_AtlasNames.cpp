/*
 * Describes the atlas class for lookup by name; the resource name is the one member listed, and no
 * creator is given.
 */
#include "game/control/Image_Atlas.h"

#include "game/ByName.h"
#include "runtime/Reflect.h"

namespace control {

const runtime::ClassInfo& Image_Atlas::staticClass() {
  static const runtime::ClassInfo info("control.Image_Atlas", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<Image_Atlas> builder(c);
    game::byname::constant(builder, "resourceName", resourceName);
  });
  return info;
}

}  // namespace control
