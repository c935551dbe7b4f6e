#pragma once
// The game's sounds by name: one engine sound for each of fourteen names
// ("Fail" and "AltFail", "Walk" and "AltWalk" each have their own), played,
// stopped, paused, faded and set in volume by name. Built once at start-up;
// the sounds are outside the engine's sound list, so a screen switch leaves
// them alone and the master volume reaches them only through volumeHandler.

#include <map>
#include <optional>
#include <string>

#include "runtime/Ref.h"

namespace runtime {
class ClassInfo;
}
namespace platform::media {
class Sound;
}
namespace vorn::system {
class VxSound;
}

namespace control {

class TmSound {
 public:
  TmSound() = delete;

  using SoundMap = std::map<std::string, runtime::Ref<vorn::system::VxSound>>;

  // None until init.
  static inline std::optional<SoundMap> _vxSoundMap;

  // The engine's master volume.
  static double get_volume();

  // Builds the table; later calls change nothing.
  static void init();
  static void setMap(const std::string& name, const runtime::Ref<platform::media::Sound>& sound, bool looped = false);
  // Raises "Not initialized or sound not found! D: <name>, Map: <table>" for
  // a name outside the table.
  static runtime::Ref<vorn::system::VxSound> getSound(const std::string& name);
  // From the beginning, also when it plays or is paused.
  static runtime::Ref<vorn::system::VxSound> play(const std::string& name);
  static void stop(const std::string& name);
  static bool playing(const std::string& name);
  static double getVolume(const std::string& name);
  // Returns the volume given; the sound keeps it clamped to 0..1.
  static double setVolume(const std::string& name, double volume);
  static void pause();
  // Only what pause stopped starts again, from where it was.
  static void resume();
  // The master-volume hook: every sound at the volume, "Ambience" at 0.3 of it.
  static void volumeHandler(double volume);

  // A number tween of the sound's own volume, from 0 to the peak (starting a
  // sound that is not playing) or from where it is to 0. A faded-out sound
  // goes on playing, silent; a screen switch stops a fade where it is.
  static runtime::Ref<vorn::system::VxSound> fade(const std::string& name, double duration = 0.5,
                                                  bool fadeIn = false, double peak = 1.0);

  static void staticInit();
  // The members by name, under "control.TmSound".
  static const runtime::ClassInfo& staticClass();
};

}  // namespace control
