// The play state's experience, levels, medals and coins: what each event is
// worth, the level-up with its toast and burst, the four medal rows and the
// coin rain with its money.

#include <cstdint>
#include <limits>

#include "game/control/TmSound.h"
#include "game/objects/BarSprite.h"
#include "game/objects/Coin.h"
#include "game/objects/Medal.h"
#include "game/objects/Player.h"
#include "game/objects/SimpleBar.h"
#include "game/objects/TilesFG.h"
#include "game/states/PlayState.h"
#include "runtime/Number.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/VxSprite.h"
#include "vorn/animation/VxAnimationController.h"
#include "vorn/math/VxRandom.h"
#include "vorn/text/VxText.h"
#include "vorn/util/VxTimer.h"

namespace states {

using control::TmSound;
using runtime::make;
using vorn::VxG;
using vorn::math::VxRandom;
using vorn::util::VxTimer;

namespace {

constexpr double TOAST_X = 30;
constexpr double TOAST_TOP = -26;
constexpr double TOAST_REST = 48;
constexpr double TOAST_TICK = 0.016;
// A toast that leaves experience for the next level runs shorter.
constexpr int32_t TOAST_LOOPS_SHORT = 80;
constexpr int32_t TOAST_LOOPS = 126;

// Money added without wrapping past the largest Int.
int32_t addMoney(int32_t money, int32_t amount) {
  const int64_t sum = static_cast<int64_t>(money) + amount;
  return sum > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(sum);
}

}  // namespace

void PlayState::createMedalWickets() {
  _medalWickets.assign(4, {});
  // Medals count towards their own row, which ends at the medal cap.
  _medalWickets[0] = {1, 3};
  for (int32_t j = 2; j < 7; ++j) _medalWickets[0].push_back(_medalWickets[0].back() + 4);
  _medalWickets[0].push_back(MAX_MEDALS);
  // Time, distance and attempts: each threshold adds the base times 2^j.
  const int32_t bases[3] = {16, 128, 8};
  for (int32_t k = 1; k < 4; ++k) {
    int32_t threshold = bases[k - 1];
    _medalWickets[static_cast<std::size_t>(k)].push_back(threshold);
    for (int32_t j = 1; j < 8; ++j) {
      threshold += bases[k - 1] << j;
      _medalWickets[static_cast<std::size_t>(k)].push_back(threshold);
    }
  }
}

double PlayState::awardExp(const std::string& type, double value) {
  if (!(_maxExp > 0) || _fadingIn) return 0;
  double amount = 0;
  if (type == "fail") {
    amount = VxRandom::float_(EXP_AWARD_FAIL_MIN, EXP_AWARD_FAIL_MIN + EXP_AWARD_FAIL_RANGE);
  } else if (type == "distance") {
    amount = value / GLOBAL_DIST_MULTIPLIER;
  } else if (type == "time") {
    const int32_t whole = runtime::floorInt(_totalTime);
    if (whole != _lastRoundTime) {
      _lastRoundTime = whole;
      amount = EXP_AWARD_TIME;
    }
  } else if (type == "medal") {
    amount = EXP_AWARD_MEDAL;
  } else if (type == "level") {
    amount = EXP_AWARD_LEVELUP;
  } else if (type == "coin") {
    amount = EXP_AWARD_COIN;
  } else if (type == "trophy") {
    amount = EXP_AWARD_TROPHY;
  }
  if (_totalLevels <= 5) amount *= _totalLevels * 0.1;
  if (_prestigedExp) amount = VxRandom::float_(amount, amount * PRESTIGE_EXP_MULTIPLIER);
  return amount * _globalMultiplier;
}

void PlayState::levelUpStep() {
  if (_levelExp < _maxExp || _ignoreLevelUpRequests || _levelUpEmitter->get_alive()) return;
  // A zenith wicket that waits for its toast holds the level back too.
  if (_ignorePrestigeRequests && currentWicketType() == "zenith") return;
  levelUp();
}

void PlayState::levelUp() {
  _levelExp -= _maxExp;
  _totalLevels += 1;
  spawnLevelUpToast();
  TmSound::play("Lvl");
  _ignoreLevelUpRequests = true;
  _maxExp = runtime::wrapMul(runtime::wrapMul(_totalLevels, _totalLevels), 10);
  _levelRedBar->setRange(0, _maxExp);
  _levelExp += awardExp("level");
}

void PlayState::spawnLevelUpToast() {
  _levelUpEmitter->kill();
  _levelUpToast->set_x(TOAST_X);
  _levelUpToast->set_y(TOAST_TOP);
  _levelUpToast->revive();
  // _maxExp is still the threshold just passed.
  const int32_t loops = _levelExp > _maxExp ? TOAST_LOOPS_SHORT : TOAST_LOOPS;
  // The last toast's timer, finished by now, starts again: no new timer per level.
  if (_levelUpToastDedaTimer && _levelUpToastDedaTimer->finished && _levelUpToastDedaTimer->complete)
    _levelUpToastDedaTimer->start(TOAST_TICK, _levelUpToastDedaTimer->complete, loops);
  else
    _levelUpToastDedaTimer = make<VxTimer>(TOAST_TICK, weakly(this, &PlayState::dedaLevelUpToast), loops);
}

void PlayState::dedaLevelUpToast(const Ref<VxTimer>& timer) {
  if (_levelUpToast->get_alive()) {
    const double y = _levelUpToast->get_y() + 3;
    _levelUpToast->set_y(y >= TOAST_REST ? TOAST_REST : y);
  }
  if (!timer || timer->get_elapsedLoops() != timer->loops) return;
  _levelUpEmitter->x = _levelUpToast->get_x();
  _levelUpEmitter->y = _levelUpToast->get_y();
  _levelUpEmitter->start(true, _levelExp > _maxExp ? 0.1 : 1.0);
  _levelUpEmitter->update();
  VxG::camera->shake(0.02, 0.1);
  TmSound::play("Boom_Lvl");
  _levelUpEmitter->revive();
  _levelUpToast->kill();
  _ignoreLevelUpRequests = false;
}

int32_t PlayState::medalWicketMax(int32_t category) {
  if (category < 0 || static_cast<std::size_t>(category) >= _medalWickets.size() ||
      static_cast<std::size_t>(category) >= _medalProgress.size())
    return 0;
  const auto& row = _medalWickets[static_cast<std::size_t>(category)];
  const int32_t next = _medalProgress[static_cast<std::size_t>(category)];
  if (next < 0 || static_cast<std::size_t>(next) >= row.size()) return 0;
  return row[static_cast<std::size_t>(next)];
}

void PlayState::medalStep() {
  // Row 0 is read before its own medal, so a medal of the other rows counts
  // towards it from the next step.
  const double totals[4] = {static_cast<double>(_totalMedals), _totalTime, _totalDistance,
                            static_cast<double>(_totalTries)};
  for (int32_t k = 0; k < 4; ++k)
    if (_medalProgress[static_cast<std::size_t>(k)] <= 7 && totals[k] >= medalWicketMax(k)) increMedal(k);
}

void PlayState::increMedal(int32_t category) {
  if (category < 0 || category > 3) return;
  int32_t& earned = _medalProgress[static_cast<std::size_t>(category)];
  if (earned > 7) return;
  const std::vector<Ref<objects::Medal>>* rows[4] = {&_medalMedals, &_timeMedals, &_distMedals, &_triesMedals};
  (*rows[category])[static_cast<std::size_t>(earned)]->animation->set_frameIndex(earned + 2);
  earned += 1;
  _totalMedals += 1;
  _levelExp += awardExp("medal");
  if (!_fadingIn) TmSound::play("Medal");
}

void PlayState::spawnCoinEmitter(bool burst) {
  if (!_coinEmitter->get_alive()) _coinEmitter->revive();
  if (!burst) return;
  for (int32_t i = 0; i < _coinEmitter->get_maxSize(); ++i) _coinEmitter->emitParticle();
}

void PlayState::coinStep() {
  // Coins kept falling at the money cap only until the quick-pickup trophy is
  // owned; jade coins are the zenith's and fall on.
  if (_hudMoney->get_color() == COLOR_CAP && !_prestigedCoins && !noTrophy(6)) {
    _coinEmitter->kill();
    return;
  }
  VxG::collide(_coinEmitter, _level);
  if (_player->get_alive()) {
    VxG::overlap(_player, _coinEmitter,
                 [this](const Ref<vorn::VxObject>& player, const Ref<vorn::VxObject>& coin) {
                   onCoinPickUp(player, coin);
                 });
  }
  if (VxRandom::float_(0, 100) < COIN_DROP_CHANCE) _coinEmitter->emitParticle();
}

void PlayState::onCoinPickUp(const Ref<vorn::VxObject>&, const Ref<vorn::VxObject>& coin) {
  if (!_fadingIn) TmSound::play("Coin");
  if (coin) coin->kill();
  int32_t money = 0;
  if (_prestigedCoins)
    money = VxRandom::int_(1, runtime::roundInt(_globalMultiplier * PRESTIGE_COIN_RANGE));
  else if (_totalMoney < MAX_MONEY)
    money = runtime::roundInt(_globalMultiplier);
  // Plain coins at the cap still fall for the quick-pickup trophy, worth nothing.
  _totalMoney = addMoney(_totalMoney, money);
  _levelExp += awardExp("coin");
  if (_canEarnTrophies && _coinCollectTimer.size() > 1) {
    _coinCollectTimer.erase(_coinCollectTimer.begin() + 1);
    _coinCollectTimer.push_back(_coinCollectTimer[0]);
  }
}

}  // namespace states
