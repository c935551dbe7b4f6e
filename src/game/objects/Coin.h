#pragma once
// A spinning coin: a particle of the play state's coin emitter, or the still
// money icon of the display. Its jade look is a swap of its four golds for
// four greens in its own bitmap, so it survives every launch and recycling.

#include <cstdint>

#include "vorn/effects/particles/VxParticle.h"

namespace objects {

class Coin : public vorn::effects::particles::VxParticle {
  VORN_CLASS()
 public:
  // The shades of the art, light to dark, and what jade turns them into.
  static constexpr uint32_t GOLD[4] = {0xFFF9B04Au, 0xFFF99E1Fu, 0xFFDA8611u, 0xFFC87909u};
  static constexpr uint32_t JADE[4] = {0xFF3A9421u, 0xFF347D1Fu, 0xFF2F701Cu, 0xFF2D611Fu};

  bool isJade = false;

  // Not existing and not alive until an emitter launches it; cuts its own
  // bitmap from the atlas, so recolouring one coin never touches another.
  void init();

  // Replaces the colours of the other look with those of the one asked for;
  // asking for the look it has finds nothing to replace.
  virtual bool setJade(bool jade);
  virtual void jadeOn();
  virtual void jadeOff();

 private:
  // The graphic, its spin and its bounce; by name this is "init".
  void build();
};

}  // namespace objects
