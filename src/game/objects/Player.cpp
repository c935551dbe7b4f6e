/*
 * Sets up a runner and, if it is steered, turns the two buttons into acceleration on each update
 * before the base sprite's own update runs. Animation and walk sound follow from the velocity and
 * floor contact. Armour is changed by recolouring the runner's bitmap, so the graphic must be
 * loaded before the first armour call.
 */
#include "game/objects/Player.h"

#include "game/control/TmImage.h"
#include "game/control/TmInput.h"
#include "game/control/TmSound.h"
#include "platform/display/BitmapData.h"
#include "vorn/animation/VxAnimationController.h"
#include "vorn/system/VxSound.h"

namespace objects {

using control::TmInput;
using control::TmSound;

void Player::init(double x_, double y_, bool playerControlled, bool uniqueGraphic) {
  _soundName = "Walk";
  VxSprite::init(x_, y_);
  set_pixelPerfectRender(false);
  loadGraphic(control::TmImage::image("player"), true, 8, 16, uniqueGraphic);
  setFacingFlip(LEFT, true, false);
  setFacingFlip(RIGHT, false, false);
  maxVelocity->set_x(120);
  maxVelocity->set_y(200);
  acceleration->set_y(200);
  // Four times the top speed, so 480 across; update uses the same figure as the push of a held
  // button.
  drag->set_x(maxVelocity->x * 4);
  drag->set_y(4 * maxVelocity->y);
  set_armorType(0);
  animation->add("idle", {0});
  animation->add("run", {1, 2}, 16);
  _playerControlled = playerControlled;
  if (!_playerControlled) _soundName = "AltWalk";
}

void Player::update() {
  if (_playerControlled) {
    acceleration->set_x(0);
    if (TmInput::leftPressed) {
      set_facing(LEFT);
      // Added rather than assigned, so both buttons held give -480 + 480 = 0, with the runner
      // facing right.
      acceleration->set_x(acceleration->x - drag->x);
    }
    if (TmInput::rightPressed) {
      set_facing(RIGHT);
      acceleration->set_x(acceleration->x + drag->x);
    }
    // The velocity is the last step's; in the air the runner keeps its look and sound.
    if (velocity->x != 0 && (touching & DOWN) != 0) {
      animation->play("run");
      playWalkSound();
    } else if (velocity->x == 0) {
      animation->play("idle");
      stopWalkSound();
    }
  }
  VxSprite::update();
}

int32_t Player::set_armorType(int32_t type) {
  if (type < 0 || type > 2) return armorType;
  // Each step recolours the shades of the one before it; type 0 brings both
  // the yellow and the white armour back to the atlas blues.
  const auto swap = [this](int32_t from, int32_t to) {
    for (int32_t shade = 0; shade < 3; ++shade) replaceColor(ARMOR_COLORS[from][shade], ARMOR_COLORS[to][shade]);
  };
  if (type == 0) {
    swap(1, 0);
    swap(2, 0);
  } else {
    // Type 2 replaces the yellow shades, so it finds its colours only on a runner that is already
    // at type 1.
    swap(type - 1, type);
  }
  armorType = type;
  return armorType;
}

void Player::stopWalkSound() {
  if (walkSoundPlaying()) TmSound::getSound(_soundName)->stop();
}

void Player::setWalkVolume(double volume) { TmSound::getSound(_soundName)->set_volume(volume); }

// Looked up by name, so runners with the same sound name share one sound, and one can stop the
// other's.
bool Player::walkSoundPlaying() { return TmSound::getSound(_soundName)->get_playing(); }

void Player::playWalkSound() {
  if (!walkSoundPlaying()) TmSound::getSound(_soundName)->play(true);
}

}  // namespace objects
