/*
 * Registers the medal slot for reflection as a kind of sprite, creatable by name through init.
 */
#include "game/objects/Medal.h"

#include "runtime/Reflect.h"

namespace objects {

const runtime::ClassInfo& Medal::staticClass() {
  static const runtime::ClassInfo info("objects.Medal", &VxSprite::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<Medal>(c).creatable(VORN_INIT(Medal));
  });
  return info;
}

}  // namespace objects
