/*
 * Registers the trophy icon for reflection as a kind of sprite, creatable by name through init.
 */
#include "game/objects/Trophy.h"

#include "runtime/Reflect.h"

namespace objects {

const runtime::ClassInfo& Trophy::staticClass() {
  static const runtime::ClassInfo info("objects.Trophy", &VxSprite::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<Trophy>(c).creatable(VORN_INIT(Trophy));
  });
  return info;
}

}  // namespace objects
