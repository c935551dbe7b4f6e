/*
 * Describes the bar's frame for lookup by name, with a creator that goes through init and its
 * width as a constant.
 */
#include "game/objects/BarSprite.h"

#include "game/ByName.h"
#include "runtime/Reflect.h"

namespace objects {

const runtime::ClassInfo& BarSprite::staticClass() {
  static const runtime::ClassInfo info("objects.BarSprite", &VxSprite::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<BarSprite> builder(c);
    builder.creatable(VORN_INIT(BarSprite));
    game::byname::constant(builder, "WIDTH", WIDTH);
  });
  return info;
}

}  // namespace objects
