/*
 * Plays one loaded sound through at most one current channel and recomputes its volume and pan as
 * it runs. A load resets everything, takes a platform sound and sets exists; play and resume both
 * end in startSound, and pause, stop, kill and completion all go through cleanup. The pair of
 * _channel and _paused tells the states apart: playing, paused at time, or idle. Volume changes
 * meet in updateTransform, which multiplies the factors and passes the result to the channel.
 * Since loading clears the volume, target and callback, those have to be set after it.
 */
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

// Needs an object already owned by a Ref, because self() is used for the weak pointer, so this
// work cannot move into a constructor. reset() comes last so that exists ends up false until a
// load, whatever the base init set.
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

// Starts with destroy(), which empties the transform, and then makes a new one, so the sound is
// ready for a load but not for play(): exists stays false. The persist flag is left as it was.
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
  // Must come before any assignment below, since it resets the looping, autoDestroy and onComplete
  // fields that the arguments then fill.
  cleanup(true);
  if (Ref<Sound> sound = source.as<Sound>()) {
    _sound = sound;
  } else if (const runtime::ClassInfo* cls = source.asClass()) {
    // A class that cannot be created, or whose instance is no Sound, leaves _sound null. The load
    // still sets exists; the failure shows at the first start, which clears it.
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
  // Added before load() so that tags cannot arrive ahead of the listener.
  _sound->addEventListener(Event::ID3, _id3Listener);
  _sound->load(platform::utils::URLRequest(url));
  _looped = looped;
  autoDestroy = autoDestroy_;
  updateTransform();
  exists = true;
  onComplete = std::move(onComplete_);
  return self<VxSound>();
}

// Only stores the settings; update() turns them into volume and pan while a channel plays. The
// target is held by a Ref until the next reset or destroy.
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
  // A forced start also clears _paused, so a paused sound begins at 0 again. Without force, a
  // playing sound is left alone and a paused one resumes.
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
    // The position has to be read before cleanup lets the channel go. Passing false for
    // resetPosition keeps both time and _paused for resume().
    time = _channel->get_position();
    _paused = true;
    cleanup(false, false);
  }
  return self<VxSound>();
}

// With autoDestroy set this is a full reset, and the sound must be loaded again before it can
// play.
Ref<VxSound> VxSound::stop() {
  cleanup(autoDestroy, true);
  return self<VxSound>();
}

// Fades from the current own volume through set_volume. Reaching 0 does not stop the channel.
Ref<VxSound> VxSound::fadeOut(double duration, double to) {
  tweens::VxTween::num(_volume, to, duration, nullptr,
                       tweens::VxTween::TweenFunction::bind(this, &VxSound::volumeTween));
  return self<VxSound>();
}

// Starts at `from` whatever the current volume is, and does not start playback; play() is a
// separate call.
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
  // With a master volume of 0.5, an own volume of 0.8 and a distance factor of 0.5 the channel
  // gets 0.2; mute makes it 0 without losing any of the factors.
  _transform->volume = mute * master * _volume * _volumeAdjust;
  if (_channel) _channel->set_soundTransform(*_transform);
}

void VxSound::startSound(double position) {
  // A channel still running would otherwise play on unowned.
  stopChannel();
  // Only a start from 0 can use the platform's repeats. A looped sound resumed at 1500 ms plays to
  // its end once, then stopped() starts it from 0 with the repeats.
  const int32_t loops = position == 0 && _looped ? LOOPS : 0;
  time = position;
  _paused = false;
  // No platform sound (an unknown asset id, a source of another kind) is
  // treated as a sound that gives no channel.
  _channel = _sound ? _sound->play(position, loops, _transform, _spareChannel) : nullptr;
  // The spare was offered to play() for reuse. If another channel or none came back, the spare is
  // dropped, so its listener comes off first.
  if (_spareChannel && _spareChannel != _channel)
    _spareChannel->removeEventListener(Event::SOUND_COMPLETE, _stoppedListener);
  _spareChannel = nullptr;
  if (_channel) {
    _channel->addEventListener(Event::SOUND_COMPLETE, _stoppedListener);
    active = true;
  } else {
    // From here play() returns at once until a new load sets exists again.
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
    // The cleanup has to come first: while _channel is set, play() would take the sound as still
    // playing and return.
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
  // startSound empties _spareChannel whenever it sets _channel, so no earlier spare is overwritten
  // here.
  _spareChannel = std::move(_channel);
  _channel = nullptr;
}

// When destroySound is true, resetPosition does not matter, because reset() sets the position to 0
// anyway.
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
  // The tags are taken from one event only; the listener goes even when no tags were found.
  _sound->removeEventListener(Event::ID3, _id3Listener);
}

void VxSound::onFocus() {
  if (!_alreadyPaused) resume();
}

void VxSound::onFocusLost() {
  // Must be stored before pause() sets _paused. It keeps onFocus from resuming a sound that was
  // paused before the focus was lost; an idle sound stays idle, as resume() needs _paused.
  _alreadyPaused = _paused;
  pause();
}

bool VxSound::get_playing() const { return _channel != nullptr; }

double VxSound::get_volume() const { return _volume; }

// Stores the clamped value but returns the one passed in: 1.5 stores 1 and returns 1.5.
double VxSound::set_volume(double value) {
  // Comparisons keep a NaN as it is; the mixer plays a non-finite volume as 0.
  _volume = value < 0 ? 0 : value > 1 ? 1 : value;
  updateTransform();
  return value;
}

double VxSound::get_pan() const { return _transform ? _transform->pan : 0; }

double VxSound::set_pan(double value) {
  // A running channel gets the new pan with the next updateTransform, which update() calls.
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
  // Turns a running channel into the spare one, so the block below removes the listener in both
  // cases.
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

// Keeps the loaded sound, transform and callback, unlike destroy; only playback and position are
// dropped.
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
    // The negated test catches NaN as well as a negative radius. At distance 50 and radius 200, t
    // is 0.25 and the factor 0.75; from 200 on it is 0.
    if (!(t >= 0)) t = 0;
    factor = t > 1 ? 0 : 1 - t;
    if (_proximityPan && _transform) {
      // A sound at x 100 with the target at 300 and a radius of 400 gives -0.5, so a sound left of
      // its target pans left.
      double pan = (x - _target->get_x()) / _radius;
      if (std::isnan(pan)) pan = 0;
      _transform->pan = pan < -1 ? -1 : pan > 1 ? 1 : pan;
    }
  }
  // Without a target this writes 1, so a value put into _volumeAdjust by hand lasts only until the
  // next update of a playing sound.
  _volumeAdjust = factor;
  updateTransform();
  if (_channel && _transform && _transform->volume > 0) {
    // Dividing by the volume just computed takes it back out of the peaks: 0.2 at volume 0.5 gives
    // 0.4. The test above keeps a muted sound from dividing by 0.
    amplitudeLeft = _channel->get_leftPeak() / _transform->volume;
    amplitudeRight = _channel->get_rightPeak() / _transform->volume;
    amplitude = (amplitudeLeft + amplitudeRight) * 0.5;
  } else {
    amplitudeLeft = 0;
    amplitudeRight = 0;
    amplitude = 0;
  }
}

}  // namespace vorn::system
