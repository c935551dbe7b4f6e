// The play state's progress in the game's save slot: written whole when a
// wicket opens, read once by create. The save icon confirms only a save that
// really reached storage.

#include <algorithm>
#include <array>

#include "game/Reg.h"
#include "game/objects/SaveIcon.h"
#include "game/states/PlayState.h"
#include "runtime/Dynamic.h"
#include "runtime/Number.h"
#include "vorn/VxSprite.h"
#include "vorn/text/VxText.h"
#include "vorn/util/VxTimer.h"

namespace states {

using runtime::Dynamic;
using runtime::make;
using vorn::util::VxTimer;

namespace {

constexpr int32_t TROPHY_COUNT = 8;
constexpr std::size_t SCREEN_EXIT_LENGTH = 8;
constexpr double SAVE_ICON_PERIOD = 0.1;
constexpr int32_t SAVE_ICON_LOOPS = 40;

// The names a zenith is granted under; a save written by the game holds no other.
constexpr std::array<const char*, 7> ZENITH_NAMES = {"Attempts", "Distance", "Time",    "Medals",
                                                     "Levels",   "Money",    "Trophies"};

bool isZenithName(const std::string& name) {
  return std::any_of(ZENITH_NAMES.begin(), ZENITH_NAMES.end(), [&](const char* z) { return name == z; });
}

std::string trophyKey(int32_t i) { return "trophy" + runtime::formatInt(i); }

// A key that is there, with its text; a key without a value reads as empty.
const std::string* find(const Reg::SaveMap& saved, const std::string& key, std::string& empty) {
  auto it = saved.find(key);
  if (it == saved.end()) return nullptr;
  return it->second ? &*it->second : &empty;
}

}  // namespace

void PlayState::saveGame() {
  auto map = make<runtime::Record>();
  map->set("tries", _totalTries);
  map->set("distance", _totalDistance);
  map->set("time", _totalTime);
  map->set("exp", _levelExp);
  map->set("level", _totalLevels);
  map->set("coins", _totalMoney);
  for (int32_t i = 0; i < TROPHY_COUNT; ++i)
    map->set(trophyKey(i), !noTrophy(i));
  auto names = runtime::newArray();
  for (const auto& name : _prestigedNames) names->push_back(Dynamic(name));
  map->set("prestiges", Dynamic(names));
  map->set("star1", _starSpriteOne->get_alive());
  map->set("star2", _starSpriteTwo->get_alive());
  map->set("star3", _starSpriteThr->get_alive());
  map->set("completion", _completion);
  map->set("totaltries", _totalActualTries);
  map->set("totaltime", _totalActualTime);
  map->set("screenexit", _endUnlocked ? std::string(SCREEN_EXIT_UNLOCK) : _screenExitMemory);
  if (_wicketsProgress >= 2) map->set("wickettime", _wickets[2][1]);
  // A store that failed or is still pending shows nothing; the game goes on.
  if (!Reg::saveGame(*map) || _save->get_alive()) return;
  _save->revive();
  _saveTimer = make<VxTimer>(SAVE_ICON_PERIOD, weakly(this, &PlayState::saveTimeOut), SAVE_ICON_LOOPS);
}

void PlayState::saveTimeOut(const Ref<VxTimer>& timer) {
  const int32_t n = timer->get_elapsedLoops();
  const double half = timer->loops * 0.5;
  if (n > half) _save->set_alpha(1 - (n - half) / half);
  if (n == timer->loops) {
    _save->kill();
    _save->set_alpha(1.0);
  }
}

Reg::SaveMap PlayState::readSave() {
  Reg::SaveMap saved = Reg::loadGame();
  std::string empty;
  if (const std::string* value = find(saved, "completion", empty)) {
    // A stored completion lies from 0 to the highest; a damaged one is held to that range.
    const int32_t c = std::clamp(Reg::parseInt(*value), 0, Reg::MAX_PERCENTAGE);
    if (c >= 100) {
      _completion = c;
      _globalMultiplier += (c - 92) * (1.0 / MULTIPLIER_DIVISOR);
    } else if (c >= 1) {
      _completion = 1;
    }
  }
  return saved;
}

void PlayState::applySave(const Reg::SaveMap& saved) {
  _loadedWickets = 0;
  if (saved.find("tries") == saved.end()) return;
  std::string empty;
  auto text = [&](const char* key) { return find(saved, key, empty); };
  if (auto v = text("tries")) _totalTries = Reg::parseInt(*v);
  if (auto v = text("distance")) _totalDistance = Reg::parseFloat(*v);
  if (auto v = text("time")) _totalTime = Reg::parseFloat(*v);
  if (auto v = text("exp")) _levelExp = Reg::parseFloat(*v);
  if (auto v = text("level")) _totalLevels = Reg::parseInt(*v);
  if (auto v = text("coins")) _totalMoney = Reg::parseInt(*v);

  for (int32_t i = 0; i < TROPHY_COUNT; ++i)
    if (auto v = find(saved, trophyKey(i), empty); v && Reg::parseBool(*v)) awardTrophy(i, true);

  if (auto v = text("prestiges")) {
    std::vector<std::string> names = Reg::parseArray(*v);
    // Other names cannot come from the game; dropping them keeps a damaged
    // list from costing more than the seven zeniths.
    names.erase(std::remove_if(names.begin(), names.end(), [](const std::string& n) { return !isZenithName(n); }),
                names.end());
    for (const auto& name : names) {
      activatePrestige(name, true);
      _totalPrestiges = runtime::wrapAdd(_totalPrestiges, 1);
    }
    if (!names.empty()) _prestigedNames = names;
  }

  if (auto v = text("star1"); v && Reg::parseBool(*v)) {
    _timeMultiplier *= STAR_TIME_MULTIPLIER;
    _starSpriteOne->revive();
  }
  if (auto v = text("star2"); v && Reg::parseBool(*v)) _starSpriteTwo->revive();
  if (auto v = text("star3"); v && Reg::parseBool(*v)) _starSpriteThr->revive();

  if (auto v = text("completion")) _completion = std::clamp(Reg::parseInt(*v), 0, Reg::MAX_PERCENTAGE);
  if (auto v = text("totaltries")) _totalActualTries = Reg::parseInt(*v);
  if (auto v = text("totaltime")) _totalActualTime = Reg::parseFloat(*v);
  if (auto it = saved.find("wickettime"); it != saved.end() && it->second) {
    _loadedWicketTime = true;
    if (_wickets[2].size() < 2) _wickets[2].resize(2);
    _wickets[2][1] = *it->second;
  }
  if (auto v = text("screenexit")) {
    // The history never holds more than its last eight crossings.
    _screenExitMemory = trimString(*v, SCREEN_EXIT_LENGTH);
    updateText(_hudParadiddle, decoder(_screenExitMemory));
  }
  _loadedWickets = wicketsMetByTheSave();
}

int32_t PlayState::wicketsMetByTheSave() const {
  // The medals the loaded totals earn once the rows have caught up with them;
  // the first row counts medals, its own among them.
  const double totals[4] = {0, _totalTime, _totalDistance, static_cast<double>(_totalTries)};
  int32_t medals = 0;
  for (std::size_t k = 1; k < _medalWickets.size() && k < 4; ++k)
    for (std::size_t j = 0; j < _medalWickets[k].size() && j < 8 && totals[k] >= _medalWickets[k][j]; ++j) ++medals;
  if (!_medalWickets.empty())
    for (std::size_t j = 0; j < _medalWickets[0].size() && j < 8 && medals >= _medalWickets[0][j]; ++j) ++medals;
  int32_t met = 0;
  for (const auto& wicket : _wickets) {
    if (wicket.size() < 2 || !wicketMet(wicket[0], wicketTarget(wicket[1]), medals)) break;
    ++met;
    // Without a kept target, the seconds wicket gets one past the time when
    // the distance one opens.
    if (wicket[0] == "distance" && !_loadedWicketTime) break;
  }
  return met;
}

}  // namespace states
