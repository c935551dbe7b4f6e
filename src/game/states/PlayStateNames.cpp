/*
 * Ties string names to the play state's fields, methods and constants, so that code holding only a
 * name can reach them through the runtime's reflection. staticClass owns the one ClassInfo, and
 * the lambda given to it wraps the info in a ClassBuilder. That builder passes through four
 * helpers, which register progress, trophies, zeniths and saving, and then takes the remaining
 * members and the constants. The names are typed by hand beside the member pointers, so renaming a
 * C++ member leaves its public name as it was until the string is changed too.
 */
#include "game/states/PlayState.h"

#include "game/ByName.h"
#include "game/objects/BarSprite.h"
#include "game/objects/Coin.h"
#include "game/objects/Glass.h"
#include "game/objects/Medal.h"
#include "game/objects/Player.h"
#include "game/objects/SaveIcon.h"
#include "game/objects/SimpleBar.h"
#include "game/objects/TilesBG.h"
#include "game/objects/TilesFG.h"
#include "game/objects/Torch.h"
#include "game/objects/Trophy.h"
#include "runtime/Reflect.h"
#include "vorn/text/VxText.h"
#include "vorn/util/VxTimer.h"

namespace states {

namespace {

using runtime::required;

// The describe helpers are free functions outside the class, so they can name only public members
// of PlayState. A private or protected member would have to be registered inside staticClass,
// whose lambda has the class's own access.
void describeProgress(runtime::ClassBuilder<PlayState>& c) {
  // Vectors of strings and vectors of vectors are registered through byname::list, while vectors
  // of numbers or of references, such as _medalProgress and _triesMedals, go through var. list is
  // a free function that takes the builder, so it stands as its own statement before the chain.
  game::byname::list(c, "_medalWickets", &PlayState::_medalWickets);
  c.var("_medalProgress", &PlayState::_medalProgress)
      .var("_ignoreLevelUpRequests", &PlayState::_ignoreLevelUpRequests)
      .var("_lastRoundTime", &PlayState::_lastRoundTime)
      .var("_coinCollectTimer", &PlayState::_coinCollectTimer)
      .var("_levelUpToastDedaTimer", &PlayState::_levelUpToastDedaTimer)
      .var("_hudMedalGroup", &PlayState::_hudMedalGroup)
      .var("_hudCoin", &PlayState::_hudCoin)
      .var("_coinEmitter", &PlayState::_coinEmitter)
      .var("_levelUpEmitter", &PlayState::_levelUpEmitter)
      .var("_levelBar", &PlayState::_levelBar)
      .var("_levelRedBar", &PlayState::_levelRedBar)
      .var("_triesMedals", &PlayState::_triesMedals)
      .var("_distMedals", &PlayState::_distMedals)
      .var("_timeMedals", &PlayState::_timeMedals)
      .var("_medalMedals", &PlayState::_medalMedals)
      .var("_levelUpToast", &PlayState::_levelUpToast)
      .var("_prestigedExp", &PlayState::_prestigedExp)
      .var("_prestigedCoins", &PlayState::_prestigedCoins)
      .method(VORN_METHOD(PlayState, awardExp))
      .method(VORN_METHOD(PlayState, levelUp))
      .method(VORN_METHOD(PlayState, spawnLevelUpToast))
      .method(VORN_METHOD(PlayState, dedaLevelUpToast))
      .method(VORN_METHOD(PlayState, medalWicketMax))
      .method(VORN_METHOD(PlayState, increMedal))
      .method(VORN_METHOD(PlayState, spawnCoinEmitter))
      .method(VORN_METHOD(PlayState, onCoinPickUp));
}

// Covers the icon, its timer and the timer's callback. saveGame is registered in staticClass's own
// chain, and readSave and applySave are protected, so this helper could not name them.
void describeSave(runtime::ClassBuilder<PlayState>& c) {
  c.var("_loadedWicketTime", &PlayState::_loadedWicketTime)
      .var("_saveTimer", &PlayState::_saveTimer)
      .var("_save", &PlayState::_save)
      .method(VORN_METHOD(PlayState, saveTimeOut), required(0));
}

// The steps that advance the meters, trophyStep and alternationMeter, are private and are not
// registered; the state they work on is. Code that replaces these vectors by name must keep their
// sizes: trophyStep indexes _trophyStatus up to 6 without a check, and animateTrophyToast reads
// eight entries of _trophyArray. awardTrophy and noTrophy do check their index, because a call by
// name can pass any number. torchSwap dereferences its sprite without a null test and carries
// required(0), whereas animateTrophyToast tests its timer itself and carries none.
void describeTrophies(runtime::ClassBuilder<PlayState>& c) {
  c.var("_trophyArray", &PlayState::_trophyArray)
      .var("_canEarnTrophies", &PlayState::_canEarnTrophies)
      .var("_trophyStatus", &PlayState::_trophyStatus)
      .var("_ignoreTrophies", &PlayState::_ignoreTrophies)
      .var("_trophyToastTimer", &PlayState::_trophyToastTimer)
      .var("_trophyAwardBG", &PlayState::_trophyAwardBG)
      .var("_tempTrophy", &PlayState::_tempTrophy)
      .var("_trophyText", &PlayState::_trophyText)
      .var("_lastDirection", &PlayState::_lastDirection)
      .method(VORN_METHOD(PlayState, awardTrophy))
      .method(VORN_METHOD(PlayState, animateTrophyToast))
      .method(VORN_METHOD(PlayState, noTrophy))
      .method(VORN_METHOD(PlayState, torchSwap), required(0));
}

// These members meet the trophy code at one point: when the toast of the last missing trophy ends,
// animateTrophyToast calls activatePrestige with "Trophies". The string is the key, so the
// spelling has to agree on both sides.
void describeZeniths(runtime::ClassBuilder<PlayState>& c) {
  // Both string lists go through byname::list, like the nested vectors elsewhere, and not through
  // var.
  game::byname::list(c, "_prestigeMemory", &PlayState::_prestigeMemory);
  game::byname::list(c, "_prestigedNames", &PlayState::_prestigedNames);
  c.var("_pendingPrestige", &PlayState::_pendingPrestige)
      .var("_prestigeToastTimer", &PlayState::_prestigeToastTimer)
      .var("_starSpriteOne", &PlayState::_starSpriteOne)
      .var("_starSpriteTwo", &PlayState::_starSpriteTwo)
      .var("_starSpriteThr", &PlayState::_starSpriteThr)
      .var("_prestigeToast", &PlayState::_prestigeToast)
      .var("_prestigeText", &PlayState::_prestigeText)
      .var("_ignorePrestigeRequests", &PlayState::_ignorePrestigeRequests)
      .var("_prestigedCoins", &PlayState::_prestigedCoins)
      .var("_prestigedExp", &PlayState::_prestigedExp)
      .method(VORN_METHOD(PlayState, activatePrestige))
      .method(VORN_METHOD(PlayState, animatePrestigeToast), required(0))
      .method(VORN_METHOD(PlayState, updateNinjaEmitter))
      .method(VORN_METHOD(PlayState, increaseCompletion));
}

}  // namespace

// Returns the same ClassInfo on every call. The info is a function-local static, so it is built on
// the first call, and C++ guarantees that this happens once even if several threads arrive
// together. The reference stays valid after the call, so callers may keep it.
const runtime::ClassInfo& PlayState::staticClass() {
  using game::byname::constant;
  // The parent's staticClass is called while the arguments are evaluated, so the VxState info
  // exists before this one is constructed. The string is the class's public name and is
  // independent of the C++ namespace spelling. The lambda captures nothing; it can use the
  // constants unqualified because it is written inside a member function of PlayState.
  static const runtime::ClassInfo info("states.PlayState", &VxState::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<PlayState> builder(c);
    // All four helpers receive the same builder by reference, so their entries land in the same
    // class info as the chain below. A new member belongs in the helper of its area, or in the
    // chain when it fits none.
    describeProgress(builder);
    describeTrophies(builder);
    describeZeniths(builder);
    describeSave(builder);
    // Creation by name is tied to init, the state's separate initialiser with the optional maximum
    // size. The chain that follows holds what is shared between areas: the world, the runners, the
    // display lines, the totals and the hidden end area.
    builder.creatable(VORN_INIT(PlayState))
        .var("_bgTiles", &PlayState::_bgTiles)
        .var("_level", &PlayState::_level)
        .var("_player", &PlayState::_player)
        .var("_fakePlayer", &PlayState::_fakePlayer)
        .var("_torchGroup", &PlayState::_torchGroup)
        .var("_leftTorch", &PlayState::_leftTorch)
        .var("_rightTorch", &PlayState::_rightTorch)
        .var("_glassOne", &PlayState::_glassOne)
        .var("_glassTwo", &PlayState::_glassTwo)
        .var("_glassThree", &PlayState::_glassThree)
        .var("_ghost", &PlayState::_ghost)
        .var("_plant", &PlayState::_plant)
        .var("_wicketsProgress", &PlayState::_wicketsProgress)
        .var("_levelExp", &PlayState::_levelExp)
        .var("_maxExp", &PlayState::_maxExp)
        .var("_distanceBase", &PlayState::_distanceBase)
        .var("_distanceVariance", &PlayState::_distanceVariance)
        .var("_screenExitMemory", &PlayState::_screenExitMemory)
        .var("_keyPressHistory", &PlayState::_keyPressHistory)
        .var("_totalActualTime", &PlayState::_totalActualTime)
        .var("_totalActualTries", &PlayState::_totalActualTries)
        .var("_globalMultiplier", &PlayState::_globalMultiplier)
        .var("_thisRunDistLimit", &PlayState::_thisRunDistLimit)
        .var("_thisDist", &PlayState::_thisDist)
        .var("_timeMultiplier", &PlayState::_timeMultiplier)
        .var("_endUnlocked", &PlayState::_endUnlocked)
        .var("_fading", &PlayState::_fading)
        .var("_fadingIn", &PlayState::_fadingIn)
        .var("_completion", &PlayState::_completion)
        .var("_completionText", &PlayState::_completionText)
        .var("_altFailVolume", &PlayState::_altFailVolume)
        .var("_stareTime", &PlayState::_stareTime)
        .var("_playerRespawnTimer", &PlayState::_playerRespawnTimer)
        .var("_lockRespawnTimer", &PlayState::_lockRespawnTimer)
        .var("_altPlayerRespawnTimer", &PlayState::_altPlayerRespawnTimer)
        .var("_hud", &PlayState::_hud)
        .var("_hudTries", &PlayState::_hudTries)
        .var("_hudDist", &PlayState::_hudDist)
        .var("_hudTime", &PlayState::_hudTime)
        .var("_hudNext", &PlayState::_hudNext)
        .var("_hudMedals", &PlayState::_hudMedals)
        .var("_hudLevels", &PlayState::_hudLevels)
        .var("_hudExp", &PlayState::_hudExp)
        .var("_hudMoney", &PlayState::_hudMoney)
        .var("_hudTrophies", &PlayState::_hudTrophies)
        .var("_hudParadiddle", &PlayState::_hudParadiddle)
        .var("_lockSprite", &PlayState::_lockSprite)
        .var("_lockEmitter", &PlayState::_lockEmitter)
        .var("_playerEmitter", &PlayState::_playerEmitter)
        .var("_glassEmitter", &PlayState::_glassEmitter)
        .var("_paused", &PlayState::_paused)
        .var("_pauseText", &PlayState::_pauseText)
        .var("_pauseDark", &PlayState::_pauseDark)
        .var("_totalTries", &PlayState::_totalTries)
        .var("_totalDistance", &PlayState::_totalDistance)
        .var("_totalTime", &PlayState::_totalTime)
        .var("_totalMedals", &PlayState::_totalMedals)
        .var("_totalLevels", &PlayState::_totalLevels)
        .var("_totalMoney", &PlayState::_totalMoney)
        .var("_totalTrophies", &PlayState::_totalTrophies)
        .var("_totalPrestiges", &PlayState::_totalPrestiges)
        .var("_touchedLeft", &PlayState::_touchedLeft)
        .var("_touchedRight", &PlayState::_touchedRight)
        .var("_gotGhost", &PlayState::_gotGhost)
        .var("_altLockSprite", &PlayState::_altLockSprite)
        .var("_altNextText", &PlayState::_altNextText)
        .var("_altPlayer", &PlayState::_altPlayer)
        .var("_altPlayerEmitter", &PlayState::_altPlayerEmitter)
        .var("_altAttemptsText", &PlayState::_altAttemptsText)
        .var("_altDistanceText", &PlayState::_altDistanceText)
        .var("_altAttempts", &PlayState::_altAttempts)
        .var("_altDistance", &PlayState::_altDistance)
        .var("_altThisDistance", &PlayState::_altThisDistance)
        .var("_altDistLimit", &PlayState::_altDistLimit)
        .var("_stareSprite", &PlayState::_stareSprite)
        .method(VORN_METHOD(PlayState, advanceWickets))
        .method(VORN_METHOD(PlayState, spawnLock))
        .method(VORN_METHOD(PlayState, explodeLock))
        .method(VORN_METHOD(PlayState, spawnPlayer))
        .method(VORN_METHOD(PlayState, explodePlayer))
        .method(VORN_METHOD(PlayState, spawnAltPlayer))
        .method(VORN_METHOD(PlayState, saveGame))
        .method(VORN_METHOD(PlayState, pause))
        .method(VORN_METHOD(PlayState, endGame))
        .method(VORN_METHOD(PlayState, toggleFading))
        .method(VORN_METHOD(PlayState, generateParticles), required(0))
        .method(VORN_METHOD(PlayState, gameElapsed))
        .method(VORN_METHOD(PlayState, currentWicketType))
        .method(VORN_METHOD(PlayState, currentWicketMax))
        .method(VORN_METHOD(PlayState, decoder))
        .method(VORN_METHOD(PlayState, generateDistLimit))
        .method(VORN_METHOD(PlayState, trimString))
        // An Int is written in decimal, any other value must be a text.
        .method(
            "updateText",
            [](PlayState& s, const Ref<VxText>& text, const runtime::Dynamic& value) {
              // updateText is overloaded for text and for integers, so its bare name does not
              // identify one function, and this lambda chooses by the kind of the value at run
              // time. An Int 42 goes to the int32_t overload. Both calls go through the object, so
              // a subclass's override is still the one that runs.
              if (value.kind() == runtime::Dynamic::Kind::Int) return s.updateText(text, value.asInt());
              // A fractional number is not of kind Int, so it takes this path as well and is not
              // rounded into the integer overload.
              return s.updateText(text, runtime::castDynamic<std::string>(value));
            },
            required(0))
        .method(VORN_METHOD(PlayState, LEVEL_ARRAY));
    // Each constant is passed by its C++ member, so a value changed in the header changes here as
    // well and only the name is repeated. COLOR_PLAT has its top byte set and is larger than a
    // signed 32-bit integer can hold, so it has to be treated as unsigned; COLOR_CAP has a zero
    // top byte.
    constant(builder, "COLOR_PLAT", COLOR_PLAT);
    constant(builder, "COLOR_CAP", COLOR_CAP);
    constant(builder, "MAX_TRIES", MAX_TRIES);
    constant(builder, "MAX_DISTANCE", MAX_DISTANCE);
    constant(builder, "MAX_TIME", MAX_TIME);
    constant(builder, "MAX_MEDALS", MAX_MEDALS);
    constant(builder, "MAX_MONEY", MAX_MONEY);
    constant(builder, "MAX_LEVELS", MAX_LEVELS);
    constant(builder, "MAX_DISPLAYED_EXP", MAX_DISPLAYED_EXP);
    constant(builder, "COIN_DROP_CHANCE", COIN_DROP_CHANCE);
    constant(builder, "SCREEN_EXIT_UNLOCK", SCREEN_EXIT_UNLOCK);
    constant(builder, "PRESTIGE_TERM", PRESTIGE_TERM);
    constant(builder, "GLOBAL_DIST_MULTIPLIER", GLOBAL_DIST_MULTIPLIER);
    constant(builder, "TIME_MULTIPLIER_DEFAULT", TIME_MULTIPLIER_DEFAULT);
    constant(builder, "TIME_MULTIPLIER_PRESTIGE", TIME_MULTIPLIER_PRESTIGE);
    constant(builder, "STAR_UNLOCK_CODE_ONE", STAR_UNLOCK_CODE_ONE);
    constant(builder, "STAR_UNLOCK_CODE_TWO", STAR_UNLOCK_CODE_TWO);
    constant(builder, "STAR_UNLOCK_CODE_THR", STAR_UNLOCK_CODE_THR);
    constant(builder, "STAR_TIME_MULTIPLIER", STAR_TIME_MULTIPLIER);
    constant(builder, "STAR_TRIES_MULTIPLIER", STAR_TRIES_MULTIPLIER);
    constant(builder, "STAR_DISTANCE_MULTIPLIER", STAR_DISTANCE_MULTIPLIER);
    // The distance numbers are registered unscaled. The fields start from them multiplied by
    // GLOBAL_DIST_MULTIPLIER: _distanceBase is 10 * 2.5 = 25 and _distanceVariance is 5 * 2.5 =
    // 12.5. Code that sets those fields from these constants has to apply the same factor.
    constant(builder, "DEFAULT_DISTANCE_BASE", DEFAULT_DISTANCE_BASE);
    constant(builder, "DEFAULT_DISTANCE_RANGE", DEFAULT_DISTANCE_RANGE);
    constant(builder, "TINY_DISTANCE_BASE", TINY_DISTANCE_BASE);
    constant(builder, "TINY_DISTANCE_RANGE", TINY_DISTANCE_RANGE);
    constant(builder, "RESTORED_DISTANCE_BASE", RESTORED_DISTANCE_BASE);
    constant(builder, "RESTORED_DISTANCE_RANGE", RESTORED_DISTANCE_RANGE);
    constant(builder, "MAX_DISTANCE_BASE", MAX_DISTANCE_BASE);
    constant(builder, "MAX_DISTANCE_RANGE", MAX_DISTANCE_RANGE);
    constant(builder, "EXP_AWARD_FAIL_MIN", EXP_AWARD_FAIL_MIN);
    constant(builder, "EXP_AWARD_FAIL_RANGE", EXP_AWARD_FAIL_RANGE);
    constant(builder, "EXP_AWARD_TIME", EXP_AWARD_TIME);
    constant(builder, "EXP_AWARD_MEDAL", EXP_AWARD_MEDAL);
    constant(builder, "EXP_AWARD_LEVELUP", EXP_AWARD_LEVELUP);
    constant(builder, "EXP_AWARD_COIN", EXP_AWARD_COIN);
    constant(builder, "EXP_AWARD_TROPHY", EXP_AWARD_TROPHY);
    constant(builder, "PRESTIGE_EXP_MULTIPLIER", PRESTIGE_EXP_MULTIPLIER);
    constant(builder, "PRESTIGE_COIN_RANGE", PRESTIGE_COIN_RANGE);
    constant(builder, "MULTIPLIER_DIVISOR", MULTIPLIER_DIVISOR);
    // trophyStep compares the trophy times with meters that add up gameElapsed, and the meter must
    // exceed the limit, not just equal it.
    constant(builder, "TROPHY_GO_LEFT_TIME", TROPHY_GO_LEFT_TIME);
    // This one counts changes of direction, not time, and it is compared with >=, so the 25th
    // change in a row is enough.
    constant(builder, "TROPHY_EQUITABLE_DISTRIBUTION_TIMES", TROPHY_EQUITABLE_DISTRIBUTION_TIMES);
    constant(builder, "TROPHY_GO_RIGHT_TIME", TROPHY_GO_RIGHT_TIME);
    constant(builder, "TROPHY_TARRO_DEDA_TIME", TROPHY_TARRO_DEDA_TIME);
    constant(builder, "TROPHY_FLAME_FRIEND_TIME", TROPHY_FLAME_FRIEND_TIME);
    // A distance, not a time: how far beyond a torch's edge the runner may stand and still count
    // as near it. It works together with TROPHY_FLAME_FRIEND_TIME.
    constant(builder, "TORCH_PROXIMITY", TORCH_PROXIMITY);
    constant(builder, "TROPHY_OF_INDECISION_TIME", TROPHY_OF_INDECISION_TIME);
    constant(builder, "COMPLETION_VALUE_TROPHY", COMPLETION_VALUE_TROPHY);
    constant(builder, "COMPLETION_VALUE_PRESTIGE", COMPLETION_VALUE_PRESTIGE);
    constant(builder, "COMPLETION_VALUE_STAR", COMPLETION_VALUE_STAR);
    // The only constant here that is an array; the others are single numbers or strings.
    constant(builder, "END_TEXTS", END_TEXTS);
    // LEVEL_ARRAY is a flat list in row order, so the width is also the step from one row to the
    // next: column 2 of row 1 is entry 1 * 83 + 2 = 85. Changing the width without the map would
    // shift every row after the first.
    constant(builder, "LEVEL_WIDTH", LEVEL_WIDTH);
    constant(builder, "LEVEL_HEIGHT", LEVEL_HEIGHT);
    // Nested like _medalWickets, with each entry a vector of two strings, the type key and the
    // target, so it needs byname::list too.
    game::byname::list(builder, "_wickets", &PlayState::_wickets);
  });
  return info;
}

}  // namespace states
