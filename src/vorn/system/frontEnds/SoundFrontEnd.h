#pragma once
// The engine's sound manager (VxG::sound): the master volume and mute that
// every sound multiplies into its channel volume, the handler told of each
// change, the music, and a pool of sounds it recycles, loads, updates, pauses
// and destroys. Releasing a mute or volume key changes the master volume and
// shows the volume tray. Made by VxG::init once the settings slot is bound, as
// it reads the saved volume and mute.

#include <string>
#include <vector>

#include "runtime/Callback.h"
#include "runtime/Dynamic.h"
#include "runtime/Object.h"
#include "vorn/group/VxTypedGroup.h"
#include "vorn/system/VxSound.h"

namespace platform::media {
class Sound;
}

namespace vorn::system::frontEnds {

class SoundFrontEnd : public runtime::Object {
  VORN_CLASS()
 public:
  using VolumeHandler = runtime::Callback<void(double)>;
  using KeyList = std::vector<std::string>;
  using SoundGroup = group::VxTypedGroup<VxSound>;

  runtime::Ref<VxSound> music;  // never a member of list
  bool muted = false;
  // Told the effective master volume (0 while muted) on every change.
  VolumeHandler volumeHandler;
  KeyList volumeUpKeys;
  KeyList volumeDownKeys;
  KeyList muteKeys;
  bool soundTrayEnabled = true;
  runtime::Ref<SoundGroup> list;

  void init();

  virtual void playMusic(const runtime::Dynamic& music, double volume = 1, bool looped = true);
  // Null when there is neither a source nor a URL (an empty URL is none).
  virtual runtime::Ref<VxSound> load(const runtime::Dynamic& source = nullptr, double volume = 1,
                                     bool looped = false, bool autoDestroy = false, bool autoPlay = false,
                                     const std::string& url = "", VxSound::Completion onComplete = nullptr);
  virtual runtime::Ref<platform::media::Sound> cache(const std::string& embeddedSound);
  virtual void cacheAll();
  virtual runtime::Ref<VxSound> play(const std::string& embeddedSound, double volume = 1, bool looped = false,
                                     bool autoDestroy = true, VxSound::Completion onComplete = nullptr);
  virtual runtime::Ref<VxSound> stream(const std::string& url, double volume = 1, bool looped = false,
                                       bool autoDestroy = true, VxSound::Completion onComplete = nullptr);
  virtual void pause();
  virtual void resume();
  // Without force, sounds that persist are spared.
  virtual void destroy(bool forceDestroy = false);
  virtual void toggleMuted();
  virtual void changeVolume(double amount);
  virtual void showSoundTray();
  virtual void update();
  virtual void onFocusLost();
  virtual void onFocus();
  virtual void loadSavedPrefs();
  // Clamps to [0, 1]; returns the stored value.
  virtual double set_volume(double value);
  double get_volume() const { return volume; }

 protected:
  // Written only through its setter, which subclasses override, or by the
  // class and its subclasses.
  double volume = 1;
};

}  // namespace vorn::system::frontEnds
