/*
 * Registers the glass pane for reflection under its class name, creatable by name through its
 * init.
 */
#include "game/objects/Glass.h"

#include "runtime/Reflect.h"

namespace objects {

const runtime::ClassInfo& Glass::staticClass() {
  static const runtime::ClassInfo info("objects.Glass", &VxSprite::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<Glass>(c).creatable(VORN_INIT(Glass));
  });
  return info;
}

}  // namespace objects
