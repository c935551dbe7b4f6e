/*
 * Registers the save icon for reflection as a kind of sprite, creatable by name through its init.
 */
#include "game/objects/SaveIcon.h"

#include "runtime/Reflect.h"

namespace objects {

const runtime::ClassInfo& SaveIcon::staticClass() {
  static const runtime::ClassInfo info("objects.SaveIcon", &VxSprite::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<SaveIcon>(c).creatable(VORN_INIT(SaveIcon));
  });
  return info;
}

}  // namespace objects
