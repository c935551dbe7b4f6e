#pragma once
// One recipe per sound, named after its name in the game's sound table (the
// engine's two after their asset file names). Each returns the raw mix; the
// shaping every sound shares (offset removal, edges, level) comes afterwards.

#include "Synth.h"

namespace sfx::recipe {

// The ambience loops; this is its length as the game's sound table has it.
inline constexpr double kAmbienceSeconds = 153.628;

Buffer Boom();
Buffer Title();
Buffer Boom_Lock();
Buffer Boom_Lvl();
Buffer Coin();
Buffer Fail();
Buffer Lvl();
Buffer Medal();
Buffer Prestige();
Buffer Trophy();
Buffer Walk();
Buffer Ambience();
Buffer beep();
Buffer vorn();

}  // namespace sfx::recipe
