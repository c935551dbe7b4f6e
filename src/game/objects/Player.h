#pragma once
// The runner: an armoured 8 by 16 sprite that walks left and right under
// gravity. A steered runner reads the two-button input in its own update;
// the others only fall, slide and animate. Each runner cuts its own bitmap
// from the atlas, so recolouring its armour never shows on another.
//
// The walk sound belongs to the game's sound table, not to the sprite:
// destroying a runner leaves it playing.

#include <cstdint>
#include <string>

#include "vorn/VxSprite.h"

namespace objects {

class Player : public vorn::VxSprite {
  VORN_CLASS()
 public:
  // Light, middle and dark armour shade of each armour type.
  static constexpr uint32_t ARMOR_COLORS[3][3] = {
      {0xFF6EA9E0u, 0xFF5B8CBAu, 0xFF507699u},
      {0xFFFFFF00u, 0xFFE3E310u, 0xFFC9C920u},
      {0xFFFFFFFFu, 0xFFEBE1E1u, 0xFFCCC2C2u},
  };

  bool _playerControlled = true;
  std::string _soundName = "Walk";

  // uniqueGraphic reaches the cache's unique flag; the bitmap is new either way.
  void init(double x = 0, double y = 0, bool playerControlled = true, bool uniqueGraphic = false);

  void update() override;

  // Any type but 0, 1 and 2 changes nothing; returns the armour type after.
  virtual int32_t set_armorType(int32_t type);
  virtual void stopWalkSound();
  virtual void setWalkVolume(double volume);
  virtual bool walkSoundPlaying();
  // A sound that plays already goes on from where it is.
  virtual void playWalkSound();

  int32_t get_armorType() const { return armorType; }

 private:
  int32_t armorType = 0;
};

}  // namespace objects
