/*
 * Registers the runner for reflection, with its control flag, sound name, armour and walk sound
 * methods, and makes it creatable by name.
 */
#include "game/objects/Player.h"

#include "game/ByName.h"
#include "runtime/Reflect.h"

namespace objects {

const runtime::ClassInfo& Player::staticClass() {
  static const runtime::ClassInfo info("objects.Player", &VxSprite::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<Player> builder(c);
    // The armour type goes through its getter and setter, so setting it by name also recolours the
    // bitmap and ignores values outside 0 to 2.
    builder.var("_playerControlled", &Player::_playerControlled)
        .var("_soundName", &Player::_soundName)
        .accessors("armorType", &Player::get_armorType, &Player::set_armorType)
        .method(VORN_METHOD(Player, set_armorType))
        .method(VORN_METHOD(Player, get_armorType))
        .method(VORN_METHOD(Player, stopWalkSound))
        .method(VORN_METHOD(Player, setWalkVolume))
        .method(VORN_METHOD(Player, walkSoundPlaying))
        .method(VORN_METHOD(Player, playWalkSound))
        .creatable(VORN_INIT(Player));
    game::byname::constant(builder, "ARMOR_COLORS", ARMOR_COLORS);
  });
  return info;
}

}  // namespace objects
