/*
 * Registers the torch for reflection, creatable by name, with the blue flame method and both
 * colour tables open to lookup by name.
 */
#include "game/objects/Torch.h"

#include "game/ByName.h"
#include "runtime/Reflect.h"

namespace objects {

const runtime::ClassInfo& Torch::staticClass() {
  static const runtime::ClassInfo info("objects.Torch", &VxSprite::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<Torch> builder(c);
    builder.method(VORN_METHOD(Torch, blueFlames)).creatable(VORN_INIT(Torch));
    game::byname::constant(builder, "FIRE", FIRE);
    game::byname::constant(builder, "BLUE", BLUE);
  });
  return info;
}

}  // namespace objects
