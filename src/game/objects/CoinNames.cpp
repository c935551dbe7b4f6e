/*
 * Describes the coin for lookup by name, with its colour lists as constants.
 */
#include "game/objects/Coin.h"

#include "game/ByName.h"
#include "runtime/Reflect.h"

namespace objects {

const runtime::ClassInfo& Coin::staticClass() {
  static const runtime::ClassInfo info("objects.Coin", &VxParticle::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<Coin> builder(c);
    // Binds the bare flag, whereas setJade also recolours the bitmap.
    builder.var("isJade", &Coin::isJade)
        .method("init", VORN_METHOD(Coin, build))
        .method(VORN_METHOD(Coin, setJade))
        .method(VORN_METHOD(Coin, jadeOn))
        .method(VORN_METHOD(Coin, jadeOff))
        .creatable(VORN_INIT(Coin));
    game::byname::constant(builder, "GOLD", GOLD);
    game::byname::constant(builder, "JADE", JADE);
  });
  return info;
}

}  // namespace objects
