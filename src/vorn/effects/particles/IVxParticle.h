#pragma once
// What an emitter requires of the sprites it launches besides their fields:
// a hook called last in every launch.

namespace vorn::effects::particles {

class IVxParticle {
 public:
  virtual ~IVxParticle() = default;
  virtual void onEmit() = 0;
};

}  // namespace vorn::effects::particles
