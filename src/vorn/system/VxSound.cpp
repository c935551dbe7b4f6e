#include "vorn/system/VxSound.h"

#include <cmath>

#include "platform/assets/Assets.h"
#include "platform/events/Event.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/utils/URLRequest.h"
#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/VxObject.h"
#include "vorn/system/frontEnds/SoundFrontEnd.h"
#include "vorn/tweens/VxTween.h"

namespace vorn::system {

using platform::events::Event;
using platform::media::Sound;
using platform::media::SoundTransform;
using runtime::Dynamic;
using runtime::Ref;

void VxSound::init() {
  staticClass();
  std::weak_ptr<VxSound> weak = self<VxSound>();
  _stoppedListener = [weak](const Ref<Event>& e) {
    if (Ref<VxSound> sound = weak.lock()) sound->stopped(e);
  };
  _id3Listener = [weak](const Ref<Event>& e) {
    if (Ref<VxSound> sound = weak.lock()) sound->gotID3(e);
  };
  _alreadyPaused = false;
  _volumeAdjust = 1;
  VxBasic::init();
  reset();
}

void VxSound::reset() {
  destroy();
  time = 0;
  _paused = false;
  x = 0;
  y = 0;
  _volume = 1;
  _volumeAdjust = 1;
  _looped = false;
  _target = nullptr;
  _radius = 0;
  _proximityPan = false;
  visible = false;
  amplitude = 0;
  amplitudeLeft = 0;
  amplitudeRight = 0;
  autoDestroy = false;
  if (!_transform) _transform = SoundTransform();
  _transform->pan = 0;
}

Ref<VxSound> VxSound::loadEmbedded(const Dynamic& source, bool looped, bool autoDestroy_, Completion onComplete_) {
  cleanup(true);
  if (Ref<Sound> sound = source.as<Sound>()) {
    _sound = sound;
  } else if (const runtime::ClassInfo* cls = source.asClass()) {
    if (cls->canCreate()) _sound = std::dynamic_pointer_cast<Sound>(cls->createInstance());
  } else if (source.kind() == Dynamic::Kind::String) {
    _sound = platform::assets::Assets::getSound(source.asString());
  }
  _looped = looped;
  autoDestroy = autoDestroy_;
  updateTransform();
  exists = true;
  onComplete = std::move(onComplete_);
  return self<VxSound>();
}

Ref<VxSound> VxSound::loadStream(const std::string& url, bool looped, bool autoDestroy_, Completion onComplete_) {
  cleanup(true);
  _sound = runtime::make<Sound>();
  _sound->addEventListener(Event::ID3, _id3Listener);
  _sound->load(platform::utils::URLRequest(url));
  _looped = looped;
  autoDestroy = autoDestroy_;
  updateTransform();
  exists = true;
  onComplete = std::move(onComplete_);
  return self<VxSound>();
}

Ref<VxSound> VxSound::proximity(double x_, double y_, const Ref<VxObject>& target, double radius, bool pan) {
  x = x_;
  y = y_;
  _target = target;
  _radius = radius;
  _proximityPan = pan;
  return self<VxSound>();
}

Ref<VxSound> VxSound::play(bool forceRestart) {
  if (!exists) return self<VxSound>();
  if (forceRestart)
    cleanup(false, true);
  else if (_channel)
    return self<VxSound>();
  if (_paused)
    resume();
  else
    startSound(0);
  return self<VxSound>();
}

Ref<VxSound> VxSound::resume() {
  if (_paused) startSound(time);
  return self<VxSound>();
}

Ref<VxSound> VxSound::pause() {
  if (_channel) {
    time = _channel->get_position();
    _paused = true;
    cleanup(false, false);
  }
  return self<VxSound>();
}

Ref<VxSound> VxSound::stop() {
  cleanup(autoDestroy, true);
  return self<VxSound>();
}

Ref<VxSound> VxSound::fadeOut(double duration, double to) {
  tweens::VxTween::num(_volume, to, duration, nullptr,
                       tweens::VxTween::TweenFunction::bind(this, &VxSound::volumeTween));
  return self<VxSound>();
}

Ref<VxSound> VxSound::fadeIn(double duration, double from, double to) {
  tweens::VxTween::num(from, to, duration, nullptr, tweens::VxTween::TweenFunction::bind(this, &VxSound::volumeTween));
  return self<VxSound>();
}

void VxSound::volumeTween(double value) { set_volume(value); }

double VxSound::getActualVolume() const { return _volume * _volumeAdjust; }

void VxSound::setPosition(double x_, double y_) {
  x = x_;
  y = y_;
}

void VxSound::updateTransform() {
  // Destroyed and not loaded again: nothing to hand to a channel.
  if (!_transform) return;
  const Ref<frontEnds::SoundFrontEnd>& manager = VxG::sound;
  const double mute = manager && manager->muted ? 0 : 1;
  const double master = manager ? manager->get_volume() : 1;
  _transform->volume = mute * master * _volume * _volumeAdjust;
  if (_channel) _channel->set_soundTransform(*_transform);
}

void VxSound::startSound(double position) {
  // A channel still running would otherwise play on unowned.
  stopChannel();
  const int32_t loops = position == 0 && _looped ? LOOPS : 0;
  time = position;
  _paused = false;
  // No platform sound (an unknown asset id, a source of another kind) is
  // treated as a sound that gives no channel.
  _channel = _sound ? _sound->play(position, loops, _transform, _spareChannel) : nullptr;
  if (_spareChannel && _spareChannel != _channel)
    _spareChannel->removeEventListener(Event::SOUND_COMPLETE, _stoppedListener);
  _spareChannel = nullptr;
  if (_channel) {
    _channel->addEventListener(Event::SOUND_COMPLETE, _stoppedListener);
    active = true;
  } else {
    exists = false;
    active = false;
  }
}

void VxSound::stopped(const EventRef&) {
  // Called through a copy: a callback that reloads or empties this sound
  // replaces onComplete while it runs.
  if (onComplete) {
    const Completion callback = onComplete;
    callback();
  }
  if (_looped) {
    cleanup(false, true);
    play();
  } else {
    cleanup(autoDestroy, true);
  }
}

void VxSound::stopChannel() {
  if (!_channel) return;
  // A stopped channel never completes, so it keeps its listener for the next start.
  _channel->stop();
  _spareChannel = std::move(_channel);
  _channel = nullptr;
}

void VxSound::cleanup(bool destroySound, bool resetPosition) {
  if (destroySound) {
    reset();
    return;
  }
  stopChannel();
  active = false;
  if (resetPosition) {
    time = 0;
    _paused = false;
  }
}

void VxSound::gotID3(const EventRef&) {
  if (!_sound) return;
  if (const Ref<platform::media::ID3Info>& id3 = _sound->get_id3()) {
    name = id3->songName;
    artist = id3->artist;
  }
  _sound->removeEventListener(Event::ID3, _id3Listener);
}

void VxSound::onFocus() {
  if (!_alreadyPaused) resume();
}

void VxSound::onFocusLost() {
  _alreadyPaused = _paused;
  pause();
}

bool VxSound::get_playing() const { return _channel != nullptr; }

double VxSound::get_volume() const { return _volume; }

double VxSound::set_volume(double value) {
  // Comparisons keep a NaN as it is; the mixer plays a non-finite volume as 0.
  _volume = value < 0 ? 0 : value > 1 ? 1 : value;
  updateTransform();
  return value;
}

double VxSound::get_pan() const { return _transform ? _transform->pan : 0; }

double VxSound::set_pan(double value) {
  if (_transform) _transform->pan = value;
  return value;
}

void VxSound::destroy() {
  _transform.reset();
  exists = false;
  active = false;
  _target = nullptr;
  name.clear();
  artist.clear();
  stopChannel();
  if (_spareChannel) {
    _spareChannel->removeEventListener(Event::SOUND_COMPLETE, _stoppedListener);
    _spareChannel = nullptr;
  }
  if (_sound) {
    _sound->removeEventListener(Event::ID3, _id3Listener);
    _sound = nullptr;
  }
  onComplete = nullptr;
  VxBasic::destroy();
}

void VxSound::kill() {
  VxBasic::kill();
  cleanup(false, true);
}

void VxSound::update() {
  if (!_channel) return;
  time = _channel->get_position();
  double factor = 1;
  if (_target) {
    const double dx = _target->get_x() - x;
    const double dy = _target->get_y() - y;
    // A radius of 0 with the target on the sound gives 0 / 0: played as at the source.
    double t = std::sqrt(dx * dx + dy * dy) / _radius;
    if (!(t >= 0)) t = 0;
    factor = t > 1 ? 0 : 1 - t;
    if (_proximityPan && _transform) {
      double pan = (x - _target->get_x()) / _radius;
      if (std::isnan(pan)) pan = 0;
      _transform->pan = pan < -1 ? -1 : pan > 1 ? 1 : pan;
    }
  }
  _volumeAdjust = factor;
  updateTransform();
  if (_channel && _transform && _transform->volume > 0) {
    amplitudeLeft = _channel->get_leftPeak() / _transform->volume;
    amplitudeRight = _channel->get_rightPeak() / _transform->volume;
    amplitude = (amplitudeLeft + amplitudeRight) * 0.5;
  } else {
    amplitudeLeft = 0;
    amplitudeRight = 0;
    amplitude = 0;
  }
}

namespace {

// A function value by name becomes a completion without arguments.
VxSound::Completion completionOf(const Dynamic& value) {
  Ref<runtime::Function> fn = value.asFunction();
  if (!fn) return nullptr;
  return [fn] { fn->call({}); };
}

Dynamic completionValue(const VxSound::Completion& cb) {
  if (!cb) return Dynamic();
  return Dynamic(runtime::make<runtime::Function>([cb](const runtime::DynArray&) {
    cb();
    return Dynamic();
  }));
}

// Empty tags read as null by name, as before any tags arrived.
Dynamic textOrNull(const std::string& text) { return text.empty() ? Dynamic() : Dynamic(text); }

}  // namespace

const runtime::ClassInfo& VxSound::staticClass() {
  using runtime::CallArgs;
  using S = VxSound;
  static const runtime::ClassInfo info("vorn.system.VxSound", &VxBasic::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<S>(c)
        .var("x", &S::x)
        .var("y", &S::y)
        .var("persist", &S::persist)
        .accessors(
            "name", [](S& s) { return textOrNull(s.name); }, [](S& s, Dynamic v) { s.name = v.asString(); })
        .accessors(
            "artist", [](S& s) { return textOrNull(s.artist); }, [](S& s, Dynamic v) { s.artist = v.asString(); })
        .var("amplitude", &S::amplitude)
        .var("amplitudeLeft", &S::amplitudeLeft)
        .var("amplitudeRight", &S::amplitudeRight)
        .var("autoDestroy", &S::autoDestroy)
        .accessors(
            "onComplete", [](S& s) { return completionValue(s.onComplete); },
            [](S& s, Dynamic v) { s.onComplete = completionOf(v); })
        .var("time", &S::time)
        .var("_sound", &S::_sound)
        .var("_channel", &S::_channel)
        .accessors(
            "_transform",
            [](S& s) {
              if (!s._transform) return Dynamic();
              auto record = runtime::make<runtime::Record>();
              record->set("volume", s._transform->volume);
              record->set("pan", s._transform->pan);
              return Dynamic(record);
            },
            [](S& s, Dynamic v) {
              // A record of volume and pan, or null as after destroy.
              if (v.isNull()) {
                s._transform.reset();
                return;
              }
              const runtime::Ref<runtime::Record> record = v.asRecord();
              if (!record) throw runtime::Error("Invalid Cast");
              s._transform = SoundTransform(record->get("volume").asFloat(), record->get("pan").asFloat());
            })
        .var("_paused", &S::_paused)
        .var("_volume", &S::_volume)
        .var("_volumeAdjust", &S::_volumeAdjust)
        .var("_looped", &S::_looped)
        .var("_target", &S::_target)
        .var("_radius", &S::_radius)
        .var("_proximityPan", &S::_proximityPan)
        .var("_alreadyPaused", &S::_alreadyPaused)
        .accessors("volume", &S::get_volume, [](S& s, double v) { s.set_volume(v); })
        .accessors("pan", &S::get_pan, [](S& s, double v) { s.set_pan(v); })
        .accessors("playing", &S::get_playing)
        .method("reset", &S::reset)
        .method("loadEmbedded",
                [](S& s, const CallArgs& a) {
                  return Dynamic(s.loadEmbedded(a[0], a.boolean(1), a.boolean(2), completionOf(a[3])));
                })
        .method("loadStream",
                [](S& s, const CallArgs& a) {
                  return Dynamic(s.loadStream(a.str(0), a.boolean(1), a.boolean(2), completionOf(a[3])));
                })
        .method("proximity",
                [](S& s, const CallArgs& a) {
                  return Dynamic(s.proximity(a.num(0), a.num(1), a.obj<VxObject>(2), a.num(3), a.boolean(4, true)));
                })
        .method("play", [](S& s, const CallArgs& a) { return Dynamic(s.play(a.boolean(0))); })
        .method("resume", [](S& s, const CallArgs&) { return Dynamic(s.resume()); })
        .method("pause", [](S& s, const CallArgs&) { return Dynamic(s.pause()); })
        .method("stop", [](S& s, const CallArgs&) { return Dynamic(s.stop()); })
        .method("fadeOut", [](S& s, const CallArgs& a) { return Dynamic(s.fadeOut(a.num(0, 1), a.num(1))); })
        .method("fadeIn",
                [](S& s, const CallArgs& a) { return Dynamic(s.fadeIn(a.num(0, 1), a.num(1), a.num(2, 1))); })
        .method("volumeTween", [](S& s, const CallArgs& a) { s.volumeTween(a.num(0)); return Dynamic(); })
        .method("getActualVolume", &S::getActualVolume)
        .method("setPosition", [](S& s, const CallArgs& a) { s.setPosition(a.num(0), a.num(1)); return Dynamic(); })
        .method("updateTransform", &S::updateTransform)
        .method("startSound", [](S& s, const CallArgs& a) { s.startSound(a.num(0)); return Dynamic(); })
        .method("stopped", [](S& s, const CallArgs&) { s.stopped(); return Dynamic(); })
        .method("cleanup",
                [](S& s, const CallArgs& a) { s.cleanup(a.boolean(0), a.boolean(1, true)); return Dynamic(); })
        .method("gotID3", [](S& s, const CallArgs&) { s.gotID3(); return Dynamic(); })
        .method("onFocus", &S::onFocus)
        .method("onFocusLost", &S::onFocusLost)
        .method("get_playing", &S::get_playing)
        .method("get_volume", &S::get_volume)
        .method("set_volume", [](S& s, const CallArgs& a) { return Dynamic(s.set_volume(a.num(0))); })
        .method("get_pan", &S::get_pan)
        .method("set_pan", [](S& s, const CallArgs& a) { return Dynamic(s.set_pan(a.num(0))); })
        .method("destroy", &S::destroy)
        .method("kill", &S::kill)
        .method("update", &S::update)
        .creatable();
  });
  return info;
}

}  // namespace vorn::system
