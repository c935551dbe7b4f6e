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
  loadSavedPrefs();
}

void SoundFrontEnd::playMusic(const Dynamic& source, double volume_, bool looped) {
  if (!music)
    music = runtime::make<VxSound>();
  else if (music->get_active())
    music->stop();
  music->loadEmbedded(source, looped, false, nullptr);
  music->set_volume(volume_);
  music->persist = true;
  music->play();
}

Ref<VxSound> SoundFrontEnd::load(const Dynamic& source, double volume_, bool looped, bool autoDestroy, bool autoPlay,
                                 const std::string& url, VxSound::Completion onComplete) {
  if (source.isNull() && url.empty()) return nullptr;
  Ref<VxSound> sound = list->recycle(&VxSound::staticClass());
  if (!source.isNull())
    sound->loadEmbedded(source, looped, autoDestroy, std::move(onComplete));
  else
    sound->loadStream(url, looped, autoDestroy, std::move(onComplete));
  sound->set_volume(volume_);
  if (autoPlay) sound->play();
  return sound;
}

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
  if (music && music->get_exists()) music->resume();
  for (int32_t i = 0; list && i < list->length; ++i) {
    Ref<VxSound> sound = memberAt(*list, i);
    if (sound && sound->get_exists()) sound->resume();
  }
}

void SoundFrontEnd::destroy(bool forceDestroy) {
  if (music && (forceDestroy || !music->persist)) {
    music->destroy();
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
  if (volumeHandler) volumeHandler(muted ? 0 : volume);
  showSoundTray();
}

void SoundFrontEnd::changeVolume(double amount) {
  muted = false;
  set_volume(volume + amount);
  showSoundTray();
}

void SoundFrontEnd::showSoundTray() {
  if (VxG::game && VxG::game->soundTray && soundTrayEnabled) VxG::game->soundTray->show(false);
}

void SoundFrontEnd::update() {
  if (music && music->get_active()) music->update();
  if (list && list->get_active()) list->update();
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
  for (int32_t i = 0; list && i < list->length; ++i)
    if (Ref<VxSound> sound = memberAt(*list, i)) sound->onFocusLost();
}

void SoundFrontEnd::onFocus() {
  if (music) music->onFocus();
  for (int32_t i = 0; list && i < list->length; ++i)
    if (Ref<VxSound> sound = memberAt(*list, i)) sound->onFocus();
}

void SoundFrontEnd::loadSavedPrefs() {
  if (!VxG::save || !VxG::save->data) return;
  // The settings file is outside input: only a finite number becomes the
  // master volume, so a text, NaN or infinity there keeps 1 (and is not
  // saved back as the volume).
  const Dynamic savedVolume = VxG::save->data->get("volume");
  if (savedVolume.isNumber() && std::isfinite(savedVolume.asFloat())) set_volume(savedVolume.asFloat());
  const Dynamic savedMute = VxG::save->data->get("mute");
  if (!savedMute.isNull()) muted = savedMute.asBool();
}

double SoundFrontEnd::set_volume(double value) {
  const double clamped = value < 0 ? 0 : value > 1 ? 1 : value;
  // Told before the value is stored.
  if (volumeHandler) volumeHandler(muted ? 0 : clamped);
  volume = clamped;
  return clamped;
}

namespace {

Dynamic keysToDynamic(const SoundFrontEnd::KeyList& keys) {
  Ref<runtime::DynArray> array = runtime::newArray();
  for (std::size_t i = 0; i < keys.size(); ++i) array->push_back(Dynamic(keys[i]));
  return Dynamic(array);
}

SoundFrontEnd::KeyList keysFromDynamic(const Dynamic& value) {
  SoundFrontEnd::KeyList keys;
  if (Ref<runtime::DynArray> array = value.asArray())
    for (std::size_t i = 0; i < array->size(); ++i) keys.push_back((*array)[i].asString());
  return keys;
}

VxSound::Completion completionOf(const Dynamic& value) {
  Ref<runtime::Function> fn = value.asFunction();
  if (!fn) return nullptr;
  return [fn] { fn->call({}); };
}

}  // namespace

const runtime::ClassInfo& SoundFrontEnd::staticClass() {
  using runtime::CallArgs;
  using F = SoundFrontEnd;
  static const runtime::ClassInfo info(
      "vorn.system.frontEnds.SoundFrontEnd", &Object::staticClass(), [](runtime::ClassInfo& c) {
        runtime::ClassBuilder<F>(c)
            .var("music", &F::music)
            .var("muted", &F::muted)
            .accessors(
                "volumeHandler",
                [](F& f) {
                  if (!f.volumeHandler) return Dynamic();
                  F::VolumeHandler handler = f.volumeHandler;
                  return Dynamic(runtime::make<runtime::Function>([handler](const runtime::DynArray& a) {
                    handler(a.empty() ? 0 : a[0].asFloat());
                    return Dynamic();
                  }));
                },
                [](F& f, Dynamic v) {
                  Ref<runtime::Function> fn = v.asFunction();
                  f.volumeHandler = fn ? F::VolumeHandler([fn](double value) { fn->call({Dynamic(value)}); })
                                       : F::VolumeHandler();
                })
            .accessors(
                "volumeUpKeys", [](F& f) { return keysToDynamic(f.volumeUpKeys); },
                [](F& f, Dynamic v) { f.volumeUpKeys = keysFromDynamic(v); })
            .accessors(
                "volumeDownKeys", [](F& f) { return keysToDynamic(f.volumeDownKeys); },
                [](F& f, Dynamic v) { f.volumeDownKeys = keysFromDynamic(v); })
            .accessors(
                "muteKeys", [](F& f) { return keysToDynamic(f.muteKeys); },
                [](F& f, Dynamic v) { f.muteKeys = keysFromDynamic(v); })
            .var("soundTrayEnabled", &F::soundTrayEnabled)
            .var("list", &F::list)
            .prop("volume", &F::volume, &F::set_volume)
            .method("playMusic",
                    [](F& f, const CallArgs& a) {
                      f.playMusic(a[0], a.num(1, 1), a.boolean(2, true));
                      return Dynamic();
                    })
            .method("load",
                    [](F& f, const CallArgs& a) {
                      return Dynamic(f.load(a[0], a.num(1, 1), a.boolean(2), a.boolean(3), a.boolean(4), a.str(5),
                                            completionOf(a[6])));
                    })
            .method("cache", [](F& f, const CallArgs& a) { return Dynamic(f.cache(a.str(0))); })
            .method("cacheAll", &F::cacheAll)
            .method("play",
                    [](F& f, const CallArgs& a) {
                      return Dynamic(
                          f.play(a.str(0), a.num(1, 1), a.boolean(2), a.boolean(3, true), completionOf(a[4])));
                    })
            .method("stream",
                    [](F& f, const CallArgs& a) {
                      return Dynamic(
                          f.stream(a.str(0), a.num(1, 1), a.boolean(2), a.boolean(3, true), completionOf(a[4])));
                    })
            .method("pause", &F::pause)
            .method("resume", &F::resume)
            .method("destroy",
                    [](F& f, const CallArgs& a) {
                      f.destroy(a.boolean(0));
                      return Dynamic();
                    })
            .method("toggleMuted", &F::toggleMuted)
            .method("changeVolume",
                    [](F& f, const CallArgs& a) {
                      f.changeVolume(a.num(0));
                      return Dynamic();
                    })
            .method("showSoundTray", &F::showSoundTray)
            .method("update", &F::update)
            .method("onFocusLost", &F::onFocusLost)
            .method("onFocus", &F::onFocus)
            .method("loadSavedPrefs", &F::loadSavedPrefs)
            .method("set_volume", [](F& f, const CallArgs& a) { return Dynamic(f.set_volume(a.num(0))); })
            .creatable();
      });
  return info;
}

}  // namespace vorn::system::frontEnds
