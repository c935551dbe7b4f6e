#pragma once
// One playable sound of the engine over a platform sound, its current channel
// and a transform: looping, pause at a position and resume from it, an own
// volume multiplied with the sound manager's master volume and mute, fades,
// attenuation and pan by distance to a target, amplitude peaks, a completion
// callback and pausing while the window has no focus.
//
// The platform channel has no pause: pausing stores the position and stops
// the channel; resuming plays again from that position on a new channel.
// A channel's completion listener holds the sound weakly, so a playing
// channel never keeps a dropped sound (and its cycle with the channel) alive.

#include <optional>
#include <string>

#include "platform/events/EventDispatcher.h"
#include "platform/media/SoundTransform.h"
#include "runtime/Callback.h"
#include "runtime/Dynamic.h"
#include "vorn/VxBasic.h"

namespace platform::events {
class Event;
}
namespace platform::media {
class Sound;
class SoundChannel;
}  // namespace platform::media

namespace vorn {
class VxObject;
}
namespace vorn::tweens {
class VxTween;
}

namespace vorn::system {

class VxSound : public VxBasic {
  VORN_CLASS()
 public:
  using Completion = runtime::Callback<void()>;
  using EventRef = runtime::Ref<platform::events::Event>;

  double x = 0;
  double y = 0;
  bool persist = false;
  // From a streamed sound's tags; empty until they arrive.
  std::string name;
  std::string artist;
  double amplitude = 0;
  double amplitudeLeft = 0;
  double amplitudeRight = 0;
  bool autoDestroy = false;
  Completion onComplete;
  double time = 0;  // ms
  runtime::Ref<platform::media::Sound> _sound;
  runtime::Ref<platform::media::SoundChannel> _channel;  // set exactly while playing
  std::optional<platform::media::SoundTransform> _transform;  // empty only after destroy
  bool _paused = false;
  double _volumeAdjust = 1;
  bool _looped = false;
  runtime::Ref<VxObject> _target;
  double _radius = 0;
  bool _proximityPan = false;
  bool _alreadyPaused = false;

  void init();

  virtual void reset();
  // source: a platform Sound, a class whose instances are sounds, or an asset
  // id; anything else leaves the sound without platform sound (it then never
  // starts: see startSound).
  virtual runtime::Ref<VxSound> loadEmbedded(const runtime::Dynamic& source, bool looped = false,
                                             bool autoDestroy = false, Completion onComplete = nullptr);
  virtual runtime::Ref<VxSound> loadStream(const std::string& url, bool looped = false, bool autoDestroy = false,
                                           Completion onComplete = nullptr);
  virtual runtime::Ref<VxSound> proximity(double x, double y, const runtime::Ref<VxObject>& target, double radius,
                                          bool pan = true);
  virtual runtime::Ref<VxSound> play(bool forceRestart = false);
  virtual runtime::Ref<VxSound> resume();
  virtual runtime::Ref<VxSound> pause();
  virtual runtime::Ref<VxSound> stop();
  virtual runtime::Ref<VxSound> fadeOut(double duration = 1, double to = 0);
  virtual runtime::Ref<VxSound> fadeIn(double duration = 1, double from = 0, double to = 1);
  virtual void volumeTween(double value);
  virtual double getActualVolume() const;
  virtual void setPosition(double x = 0, double y = 0);
  virtual void updateTransform();
  virtual void startSound(double position);
  virtual void stopped(const EventRef& event = nullptr);
  virtual void cleanup(bool destroySound, bool resetPosition = true);
  virtual void gotID3(const EventRef& event = nullptr);
  virtual void onFocus();
  virtual void onFocusLost();
  virtual bool get_playing() const;
  virtual double get_volume() const;
  virtual double set_volume(double value);
  virtual double get_pan() const;
  virtual double set_pan(double value);

  void destroy() override;
  void kill() override;
  void update() override;

 protected:
  // Written only through its setter, which subclasses override, or by the
  // class and its subclasses.
  double _volume = 1;

 private:
  // Repeats handed to the platform for a looped start from 0.
  static constexpr int32_t LOOPS = 9999;

  // The last channel, stopped and still listened to, to be played again.
  runtime::Ref<platform::media::SoundChannel> _spareChannel;
  // Stops the playing channel, kept as the spare one.
  void stopChannel();

  // Made once per sound; the same copies are added and removed.
  platform::events::Listener _stoppedListener;
  platform::events::Listener _id3Listener;
};

}  // namespace vorn::system
