/*
 * Plays music and pooled sounds and holds the master volume and mute. The music is one separate
 * sound, so each operation that covers everything handles it first and then walks the pool. Sounds
 * come from the pool's recycle, are loaded from a source or a URL, get their volume and are then
 * started if asked. Volume changes pass through set_volume, which clamps the value and tells the
 * handler before storing it.
 */
#include "vorn/system/frontEnds/SoundFrontEnd.h"

#include <cmath>

#include "platform/assets/AssetType.h"
#include "platform/assets/Assets.h"
#include "platform/media/Sound.h"
#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/VxGame.h"
#include "vorn/input/VxInputState.h"
#include "vorn/input/keyboard/VxKeyboard.h"
#include "vorn/system/ui/VxSoundTray.h"
#include "vorn/util/VxSave.h"

namespace vorn::system::frontEnds {

using platform::assets::Assets;
using runtime::Dynamic;
using runtime::Ref;

namespace {

// Slot i of the pool, or null; callers re-read the length after each call out.
Ref<VxSound> memberAt(const SoundFrontEnd::SoundGroup& group, int32_t i) {
  // The loops below run to the group's length, which is held apart from the vector, so the index
  // is checked against the vector's real size as well.
  if (!group.members || i < 0 || static_cast<std::size_t>(i) >= group.members->size()) return nullptr;
  return (*group.members)[static_cast<std::size_t>(i)];
}

}  // namespace

void SoundFrontEnd::init() {
  staticClass();
  volume = 1;
  list = runtime::make<SoundGroup>();
  soundTrayEnabled = true;
  muteKeys = {"ZERO", "NUMPADZERO"};
  volumeDownKeys = {"MINUS", "NUMPADMINUS"};
  volumeUpKeys = {"PLUS", "NUMPADPLUS"};
  muted = false;
  // Has to come last: the defaults set above for volume and muted would otherwise overwrite the
  // saved values.
  loadSavedPrefs();
}

// The same sound object is reused for each new piece, and one that is still active is stopped
// before the new source is loaded.
void SoundFrontEnd::playMusic(const Dynamic& source, double volume_, bool looped) {
  if (!music)
    music = runtime::make<VxSound>();
  else if (music->get_active())
    music->stop();
  music->loadEmbedded(source, looped, false, nullptr);
  music->set_volume(volume_);
  // Lets the music survive a destroy call without force.
  music->persist = true;
  music->play();
}

Ref<VxSound> SoundFrontEnd::load(const Dynamic& source, double volume_, bool looped, bool autoDestroy, bool autoPlay,
                                 const std::string& url, VxSound::Completion onComplete) {
  if (source.isNull() && url.empty()) return nullptr;
  Ref<VxSound> sound = list->recycle(&VxSound::staticClass());
  // When both a source and a URL are given, the source wins and the URL is ignored.
  if (!source.isNull())
    sound->loadEmbedded(source, looped, autoDestroy, std::move(onComplete));
  else
    sound->loadStream(url, looped, autoDestroy, std::move(onComplete));
  sound->set_volume(volume_);
  if (autoPlay) sound->play();
  return sound;
}

// Makes the same asset request as play, with the same flag, but takes no sound from the pool and
// starts nothing.
Ref<platform::media::Sound> SoundFrontEnd::cache(const std::string& embeddedSound) {
  return Assets::getSound(embeddedSound, true);
}

void SoundFrontEnd::cacheAll() {
  const std::vector<std::string> ids = Assets::list(platform::assets::AssetType::SOUND);
  for (std::size_t i = 0; i < ids.size(); ++i) Assets::getSound(ids[i], true);
}

Ref<VxSound> SoundFrontEnd::play(const std::string& embeddedSound, double volume_, bool looped, bool autoDestroy,
                                 VxSound::Completion onComplete) {
  // An unknown id gives no platform sound: the sound then fails to start and
  // stops existing, so the next play reuses it.
  Ref<platform::media::Sound> data = Assets::getSound(embeddedSound, true);
  Ref<VxSound> sound = list->recycle(&VxSound::staticClass());
  sound->loadEmbedded(Dynamic(data), looped, autoDestroy, std::move(onComplete));
  sound->set_volume(volume_);
  return sound->play();
}

Ref<VxSound> SoundFrontEnd::stream(const std::string& url, double volume_, bool looped, bool autoDestroy,
                                   VxSound::Completion onComplete) {
  // The null source makes load take its URL branch, and the fifth argument starts the sound at
  // once. An empty URL therefore gives null.
  return load(nullptr, volume_, looped, autoDestroy, true, url, std::move(onComplete));
}

void SoundFrontEnd::pause() {
  if (music && music->get_exists() && music->get_active()) music->pause();
  for (int32_t i = 0; list && i < list->length; ++i) {
    Ref<VxSound> sound = memberAt(*list, i);
    if (sound && sound->get_exists() && sound->get_active()) sound->pause();
  }
}

void SoundFrontEnd::resume() {
  // Unlike pause, this does not ask whether a sound is active; each existing one is told to
  // resume.
  if (music && music->get_exists()) music->resume();
  for (int32_t i = 0; list && i < list->length; ++i) {
    Ref<VxSound> sound = memberAt(*list, i);
    if (sound && sound->get_exists()) sound->resume();
  }
}

void SoundFrontEnd::destroy(bool forceDestroy) {
  if (music && (forceDestroy || !music->persist)) {
    music->destroy();
    // Dropping the reference makes the next playMusic create a new sound instead of reusing the
    // destroyed one.
    music = nullptr;
  }
  // Destroyed members stay in the pool for recycling.
  for (int32_t i = 0; list && i < list->length; ++i) {
    Ref<VxSound> sound = memberAt(*list, i);
    if (sound && (forceDestroy || !sound->persist)) sound->destroy();
  }
}

void SoundFrontEnd::toggleMuted() {
  muted = !muted;
  // The stored volume is left alone while muted: at 0.6 the handler is told 0 on muting and 0.6
  // again on unmuting.
  if (volumeHandler) volumeHandler(muted ? 0 : volume);
  showSoundTray();
}

void SoundFrontEnd::changeVolume(double amount) {
  // Cleared before set_volume so that the handler hears the real level: muted at 0.5, a step of
  // 0.1 reports 0.6 rather than 0.
  muted = false;
  set_volume(volume + amount);
  showSoundTray();
}

void SoundFrontEnd::showSoundTray() {
  if (VxG::game && VxG::game->soundTray && soundTrayEnabled) VxG::game->soundTray->show(false);
}

void SoundFrontEnd::update() {
  // Updated here because the music is not in the pool, so the group's update does not reach it.
  if (music && music->get_active()) music->update();
  if (list && list->get_active()) list->update();
  // Without a keyboard the sounds are still updated; only the volume keys are skipped.
  if (!VxG::keys) return;
  // Keys act on release; mute wins over up, up over down.
  if (VxG::keys->checkKeyArrayState(muteKeys, input::VxInputState::JUST_RELEASED))
    toggleMuted();
  else if (VxG::keys->checkKeyArrayState(volumeUpKeys, input::VxInputState::JUST_RELEASED))
    changeVolume(0.1);
  else if (VxG::keys->checkKeyArrayState(volumeDownKeys, input::VxInputState::JUST_RELEASED))
    changeVolume(-0.1);
}

void SoundFrontEnd::onFocusLost() {
  if (music) music->onFocusLost();
  // Focus changes go to every non-null member, with no test for existence or activity, so each
  // sound decides for itself what to do.
  for (int32_t i = 0; list && i < list->length; ++i)
    if (Ref<VxSound> sound = memberAt(*list, i)) sound->onFocusLost();
}

void SoundFrontEnd::onFocus() {
  if (music) music->onFocus();
  for (int32_t i = 0; list && i < list->length; ++i)
    if (Ref<VxSound> sound = memberAt(*list, i)) sound->onFocus();
}

void SoundFrontEnd::loadSavedPrefs() {
  // Without a bound save the present volume and mute stay as they are.
  if (!VxG::save || !VxG::save->data) return;
  // The settings file is outside input: only a finite number becomes the
  // master volume, so a text, NaN or infinity there keeps 1 (and is not
  // saved back as the volume).
  const Dynamic savedVolume = VxG::save->data->get("volume");
  if (savedVolume.isNumber() && std::isfinite(savedVolume.asFloat())) set_volume(savedVolume.asFloat());
  const Dynamic savedMute = VxG::save->data->get("mute");
  // A missing setting keeps the current flag, while a stored false does clear it.
  if (!savedMute.isNull()) muted = savedMute.asBool();
}

double SoundFrontEnd::set_volume(double value) {
  // A step from 0.95 by 0.1 asks for about 1.05 and gives 1; a step below zero gives 0. NaN fails
  // both comparisons and comes out unchanged, so callers must pass a real number.
  const double clamped = value < 0 ? 0 : value > 1 ? 1 : value;
  // Told before the value is stored.
  if (volumeHandler) volumeHandler(muted ? 0 : clamped);
  volume = clamped;
  return clamped;
}

}  // namespace vorn::system::frontEnds
