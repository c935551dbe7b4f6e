/*
 * Keeps one table of engine sounds by name and routes playing, stopping, fading and volume through
 * it. Until init fills the table, calls that name a sound raise an error, while pause, resume and
 * the volume hook do nothing. Most named calls go through getSound, which hands out the shared
 * entry, so a caller holding the result acts on the same sound as later calls by name. staticInit
 * drops the table, after which init can build it afresh.
 */
#include "game/control/TmSound.h"

#include "game/control/GameSound.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "runtime/Error.h"
#include "vorn/VxG.h"
#include "vorn/system/VxSound.h"
#include "vorn/system/frontEnds/SoundFrontEnd.h"
#include "vorn/tweens/VxTween.h"

namespace control {

using runtime::Ref;
using vorn::system::VxSound;
using vorn::tweens::VxTween;

namespace {

// Gives every sound class a maker of one common function type, so the makers can sit in a constant
// table.
template <class T>
Ref<platform::media::Sound> newSound() {
  return runtime::make<T>();
}

// Holds a maker instead of a sound, so nothing is created before init runs. Rows sharing a class,
// such as "Fail" and "AltFail", still get separate sounds.
struct Row {
  const char* name;
  Ref<platform::media::Sound> (*make)();
  bool looped;
};

// In the order init builds the table.
constexpr Row kTable[] = {
    {"Boom", &newSound<Sound_Boom>, false},      {"Title", &newSound<Sound_Title>, false},
    {"Boom_Lock", &newSound<Sound_Boom_Lock>, false}, {"Boom_Lvl", &newSound<Sound_Boom_Lvl>, false},
    {"Coin", &newSound<Sound_Coin>, false},      {"Fail", &newSound<Sound_Fail>, false},
    {"AltFail", &newSound<Sound_Fail>, false},   {"Lvl", &newSound<Sound_Lvl>, false},
    {"Medal", &newSound<Sound_Medal>, false},    {"Prestige", &newSound<Sound_Prestige>, false},
    {"Trophy", &newSound<Sound_Trophy>, false},  {"Walk", &newSound<Sound_Walk>, true},
    {"AltWalk", &newSound<Sound_Walk>, true},    {"Ambience", &newSound<Sound_Ambience>, true},
};

// Lists the table for the error text: "null" before init, "{}" when empty, otherwise "name =>
// sound" pairs sorted by name, as the map keeps them.
std::string tableText() {
  if (!TmSound::_vxSoundMap) return "null";
  std::string text = "{";
  for (const auto& [name, sound] : *TmSound::_vxSoundMap) {
    // A length of 1 means just the opening brace is there, so the first pair gets no comma.
    if (text.size() > 1) text += ", ";
    text += name + " => " + sound->toString();
  }
  return text + "}";
}

}  // namespace

double TmSound::get_volume() { return vorn::VxG::sound->get_volume(); }

void TmSound::init() {
  // Rebuilding would replace sounds that may be playing and lose their volumes.
  if (_vxSoundMap) return;
  // The empty table must exist first, because setMap raises an error without one.
  _vxSoundMap.emplace();
  for (const Row& row : kTable) setMap(row.name, row.make(), row.looped);
}

void TmSound::setMap(const std::string& name, const Ref<platform::media::Sound>& sound, bool looped) {
  // There is no table to register in before init.
  if (!_vxSoundMap) throw runtime::Error("Null Object Reference");
  // Creates the entry for a new name; a known name has its sound replaced by a new one.
  Ref<VxSound>& entry = (*_vxSoundMap)[name];
  entry = runtime::make<VxSound>();
  entry->loadEmbedded(sound, looped);
}

Ref<VxSound> TmSound::getSound(const std::string& name) {
  if (_vxSoundMap) {
    // Uses find because indexing the map would add an empty entry for an unknown name.
    auto it = _vxSoundMap->find(name);
    if (it != _vxSoundMap->end()) return it->second;
  }
  throw runtime::Error("Not initialized or sound not found! D: " + name + ", Map: " + tableText());
}

// The true asks for a restart, so a sound already playing begins again.
Ref<VxSound> TmSound::play(const std::string& name) { return getSound(name)->play(true); }

void TmSound::stop(const std::string& name) { getSound(name)->stop(); }

bool TmSound::playing(const std::string& name) { return getSound(name)->get_playing(); }

double TmSound::getVolume(const std::string& name) { return getSound(name)->get_volume(); }

double TmSound::setVolume(const std::string& name, double volume) { return getSound(name)->set_volume(volume); }

void TmSound::pause() {
  if (!_vxSoundMap) return;
  for (const auto& [name, sound] : *_vxSoundMap)
    if (sound->get_playing()) sound->pause();
}

void TmSound::resume() {
  if (!_vxSoundMap) return;
  for (const auto& [name, sound] : *_vxSoundMap) sound->resume();
}

void TmSound::volumeHandler(double volume) {
  if (!_vxSoundMap) return;
  for (const auto& [name, sound] : *_vxSoundMap) {
    // At 0.5 the ambience is set to 0.15 and the others to 0.5. This overwrites volumes given
    // earlier through setVolume or reached by a fade.
    sound->set_volume(name == "Ambience" ? 0.3 * volume : volume);
    // The manager stores its new master volume only after this hook, so the
    // level set_volume handed on is at the old one: set again at the new one
    // (0 while muted), which the hook is given.
    if (!sound->_transform) continue;
    sound->_transform->volume = volume * sound->getActualVolume();
    if (sound->_channel) sound->_channel->set_soundTransform(*sound->_transform);
  }
}

Ref<VxSound> TmSound::fade(const std::string& name, double duration, bool fadeIn, double peak) {
  // Looked up before anything else, so an unknown name raises its error without starting a tween.
  Ref<VxSound> sound = getSound(name);
  // The tween hands its numbers to this sound's volumeTween.
  auto volumeTween = VxTween::TweenFunction::bind(sound, &VxSound::volumeTween);
  if (fadeIn) {
    // Its own volume stays as it was until the tween's first step.
    if (!sound->get_playing()) play(name);
    VxTween::num(0, peak, duration, nullptr, volumeTween);
  } else {
    // Starts at the present volume, so a sound at 0.3 fades from 0.3 to 0 without a jump.
    VxTween::num(sound->get_volume(), 0, duration, nullptr, volumeTween);
  }
  return sound;
}

void TmSound::staticInit() {
  // Needed for a repeat run: while a table exists, init returns at once.
  _vxSoundMap.reset();
  // Registered for lookup by name.
  Sound_Walk::staticClass();
  Sound_Trophy::staticClass();
  Sound_Title::staticClass();
  Sound_Prestige::staticClass();
  Sound_Medal::staticClass();
  Sound_Lvl::staticClass();
  Sound_Fail::staticClass();
  Sound_Coin::staticClass();
  Sound_Boom_Lvl::staticClass();
  Sound_Boom_Lock::staticClass();
  Sound_Boom::staticClass();
  Sound_Ambience::staticClass();
}

}  // namespace control
