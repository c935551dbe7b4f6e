// Zeniths, stars and completion: the play state's progress above its totals.
// A zenith's effect depends only on how many were granted before it; requests
// that cannot be shown yet wait in order and are granted one toast at a time.

#include <algorithm>

#include "game/Reg.h"
#include "game/control/TmInput.h"
#include "game/control/TmSound.h"
#include "game/objects/Coin.h"
#include "game/objects/Player.h"
#include "game/objects/SimpleBar.h"
#include "game/states/PlayState.h"
#include "runtime/Number.h"
#include "vorn/VxSprite.h"
#include "vorn/effects/particles/VxParticle.h"
#include "vorn/math/VxPoint.h"
#include "vorn/text/VxText.h"
#include "vorn/util/VxTimer.h"

namespace states {

using control::TmInput;
using objects::Player;
using runtime::make;
using vorn::util::VxTimer;

namespace {

constexpr int32_t STAR_CODE_LENGTH = 24;
constexpr double PRESTIGE_TOAST_START_X = 160;
constexpr double PRESTIGE_TOAST_STOP_X = 31;
constexpr uint32_t JADE_MONEY_COLOR = 0xFF347D1F;
constexpr uint32_t PRESTIGE_BAR_COLOR = 0xFFF49F17;

}  // namespace

void PlayState::activatePrestige(const std::string& requested, bool loading) {
  std::string name = requested;
  if (name == "pending") {
    // The frame's test only asks while one waits; a bare call finds none.
    if (_prestigeMemory.empty()) {
      _pendingPrestige = false;
      return;
    }
    name = _prestigeMemory.front();
    _prestigeMemory.erase(_prestigeMemory.begin());
    if (_prestigeMemory.empty()) _pendingPrestige = false;
  } else if (std::find(_prestigedNames.begin(), _prestigedNames.end(), name) != _prestigedNames.end()) {
    return;
  }
  if (!loading && (_ignorePrestigeRequests || _ignoreTrophies || !_player->get_alive())) {
    _pendingPrestige = true;
    _prestigeMemory.push_back(name);
    return;
  }
  _prestigedNames.push_back(name);
  if (!loading) {
    if (!_prestigeToast->get_alive()) {
      _prestigeToast->set_x(PRESTIGE_TOAST_START_X);
      _prestigeText->set_x(PRESTIGE_TOAST_START_X);
      _prestigeToast->revive();
      updateText(_prestigeText, name);
      _prestigeText->revive();
    }
    _prestigeToastTimer = make<VxTimer>(0.016, weakly(this, &PlayState::animatePrestigeToast), 300);
  }

  switch (_totalPrestiges) {
    case 0:
    case 5:
      nextArmour();
      break;
    case 1:
      if (_totalTries <= MAX_TRIES - 1) {
        _distanceBase = TINY_DISTANCE_BASE * GLOBAL_DIST_MULTIPLIER;
        _distanceVariance = TINY_DISTANCE_RANGE * GLOBAL_DIST_MULTIPLIER;
        _thisRunDistLimit = generateDistLimit();
      }
      break;
    case 2:
      _distanceBase = RESTORED_DISTANCE_BASE * GLOBAL_DIST_MULTIPLIER;
      _distanceVariance = RESTORED_DISTANCE_RANGE * GLOBAL_DIST_MULTIPLIER;
      _prestigedExp = true;
      _levelRedBar->fillColor = PRESTIGE_BAR_COLOR;
      _thisRunDistLimit = generateDistLimit();
      break;
    case 3:
      _prestigedCoins = true;
      spawnCoinEmitter(true);
      // Every coin of the emitter, in flight or not, so later coins are jade too.
      _coinEmitter->forEach([](const Ref<objects::Coin>& coin) {
        if (coin) coin->jadeOn();
      });
      _hudCoin->jadeOn();
      // A money line at its cap keeps the cap's colour: out of it, the cap
      // would act again, killing these coins and asking for "Money" twice.
      if (_hudMoney->get_color() != COLOR_CAP) _hudMoney->set_color(JADE_MONEY_COLOR);
      break;
    case 4:
      _timeMultiplier *= TIME_MULTIPLIER_PRESTIGE;
      break;
    case 6:
      _distanceBase = MAX_DISTANCE_BASE * GLOBAL_DIST_MULTIPLIER;
      _distanceVariance = MAX_DISTANCE_RANGE * GLOBAL_DIST_MULTIPLIER;
      _thisRunDistLimit = generateDistLimit();
      break;
    default:
      break;
  }

  if (!loading) {
    _ignorePrestigeRequests = true;
    _totalPrestiges = runtime::wrapAdd(_totalPrestiges, 1);
    control::TmSound::play("Prestige");
  }
  increaseCompletion("prestige");
}

// The runner's next armour colour, with its double recoloured to match and a
// burst in the new colours.
void PlayState::nextArmour() {
  const int32_t from = _player->get_armorType();
  _player->set_armorType(from + 1);
  if (from >= 0 && from + 1 < 3) {
    for (int32_t shade = 0; shade < 3; ++shade)
      _fakePlayer->replaceColor(Player::ARMOR_COLORS[from][shade], Player::ARMOR_COLORS[from + 1][shade]);
  }
  updateNinjaEmitter(_player->get_armorType());
}

void PlayState::animatePrestigeToast(const Ref<VxTimer>& timer) {
  if (_prestigeToast->get_x() > PRESTIGE_TOAST_STOP_X) {
    _prestigeToast->set_x(_prestigeToast->get_x() - 1);
    _prestigeText->set_x(_prestigeText->get_x() - 1);
  }
  if (timer->get_elapsedLoops() == timer->loops) {
    _prestigeToast->kill();
    _prestigeText->kill();
    _ignorePrestigeRequests = false;
  }
}

void PlayState::updateNinjaEmitter(int32_t type) {
  if (_playerEmitter) {
    // The slot stays empty, so the new emitter takes the old one's place.
    remove(_playerEmitter);
    _playerEmitter->destroy();
    _playerEmitter = nullptr;
  }
  _playerEmitter = make<VxEmitter>(0, 0, 79);
  _playerEmitter->width = _player->get_width();
  _playerEmitter->height = _player->get_height();
  _playerEmitter->lifespan->set(0.25);
  _playerEmitter->acceleration->set(0, 600);
  _playerEmitter->velocity->set(-50, -50, 50, 0);
  _playerEmitter->drag->set(200, 200);
  _playerEmitter->set_solid(true);
  generateParticles(_playerEmitter, -1, 79, 1, type);
  add(_playerEmitter);
}

void PlayState::starStep() {
  if (TmInput::leftJustReleased)
    _keyPressHistory += "$";
  else if (TmInput::rightJustReleased)
    _keyPressHistory += "%";
  // Trimmed in place, as trimString would: a copy every step would allocate.
  constexpr std::size_t keep = STAR_CODE_LENGTH;
  if (_keyPressHistory.size() > keep) _keyPressHistory.erase(0, _keyPressHistory.size() - keep);
  if (_keyPressHistory.size() != STAR_CODE_LENGTH) return;
  if (_keyPressHistory == STAR_UNLOCK_CODE_ONE && !_starSpriteOne->get_alive()) {
    _starSpriteOne->revive();
    _timeMultiplier *= STAR_TIME_MULTIPLIER;
    increaseCompletion("star");
  }
  if (_keyPressHistory == STAR_UNLOCK_CODE_TWO && !_starSpriteTwo->get_alive()) {
    _starSpriteTwo->revive();
    increaseCompletion("star");
  }
  if (_keyPressHistory == STAR_UNLOCK_CODE_THR && !_starSpriteThr->get_alive()) {
    _starSpriteThr->revive();
    increaseCompletion("star");
  }
}

void PlayState::increaseCompletion(const std::string& kind) {
  if (_completion < 1 || _completion > 99) return;
  if (kind == "trophy")
    _completion += COMPLETION_VALUE_TROPHY;
  else if (kind == "prestige")
    _completion += COMPLETION_VALUE_PRESTIGE;
  else if (kind == "star")
    _completion += COMPLETION_VALUE_STAR;
  if (!Reg::oneHundredPercent && _starSpriteOne->get_alive() && _starSpriteTwo->get_alive() &&
      _starSpriteThr->get_alive())
    Reg::oneHundredPercent = true;
  _completion = std::min(_completion, Reg::MAX_PERCENTAGE);
}

}  // namespace states
