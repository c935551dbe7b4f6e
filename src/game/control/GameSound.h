/*
 * Turns a name fixed at compile time into a sound class of its own, with its own resource and its
 * own class description. The aliases at the end are what other code uses; the name arrays exist to
 * be template arguments. The body of staticClass comes in through the include at the bottom,
 * because a template's definition must be visible wherever it is instantiated.
 */
#pragma once
// The family of the game's twelve sounds, Sound_<Name>: the embedded sound
// of the resource "__ASSET__:sound_control_Sound_<Name>". Each is registered
// by name as "control.Sound_<Name>".

#include <string>

#include "platform/utils/URLRequest.h"
#include "vorn/system/EmbeddedSound.h"

namespace control {

// The argument is the address of an array, not its text, so a string literal cannot be passed
// directly.
template <const char* Name>
class GameSound : public vorn::system::detail::EmbeddedSound {
 public:
  // For Sound_Coin this gives "__ASSET__:sound_control_Sound_Coin".
  static std::string resourceName() { return std::string("__ASSET__:sound_control_Sound_") + Name; }

  // The stream and the loader context are ignored: the data is embedded.
  void init(const platform::utils::URLRequest* = nullptr, const runtime::Object* = nullptr,
            bool forcePlayAsMusic = false) {
    // The temporary string lives until this call returns, so the pointer is valid just that long.
    initFromResource(resourceName().c_str(), forcePlayAsMusic);
  }

  static const runtime::ClassInfo& staticClass();
  const runtime::ClassInfo& classInfo() const override { return staticClass(); }
};

namespace soundNames {
// Being inline, each array has one address in the whole program, which makes
// GameSound<soundNames::Walk> the same type in every source file.
inline constexpr char Walk[] = "Walk";
inline constexpr char Trophy[] = "Trophy";
inline constexpr char Title[] = "Title";
inline constexpr char Prestige[] = "Prestige";
inline constexpr char Medal[] = "Medal";
inline constexpr char Lvl[] = "Lvl";
inline constexpr char Fail[] = "Fail";
inline constexpr char Coin[] = "Coin";
inline constexpr char Boom_Lvl[] = "Boom_Lvl";
inline constexpr char Boom_Lock[] = "Boom_Lock";
inline constexpr char Boom[] = "Boom";
inline constexpr char Ambience[] = "Ambience";
}  // namespace soundNames

using Sound_Walk = GameSound<soundNames::Walk>;
using Sound_Trophy = GameSound<soundNames::Trophy>;
using Sound_Title = GameSound<soundNames::Title>;
using Sound_Prestige = GameSound<soundNames::Prestige>;
using Sound_Medal = GameSound<soundNames::Medal>;
using Sound_Lvl = GameSound<soundNames::Lvl>;
using Sound_Fail = GameSound<soundNames::Fail>;
using Sound_Coin = GameSound<soundNames::Coin>;
using Sound_Boom_Lvl = GameSound<soundNames::Boom_Lvl>;
using Sound_Boom_Lock = GameSound<soundNames::Boom_Lock>;
using Sound_Boom = GameSound<soundNames::Boom>;
using Sound_Ambience = GameSound<soundNames::Ambience>;

}  // namespace control

#include "game/control/GameSoundNames.h"
