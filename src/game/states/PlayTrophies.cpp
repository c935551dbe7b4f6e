// The play state's eight trophies: the meters that measure odd ways of
// playing, the award with its toast rising from the bottom of the screen,
// and the icon row.

#include <cstdint>

#include "game/Reg.h"
#include "game/control/TmImage.h"
#include "game/control/TmInput.h"
#include "game/control/TmSound.h"
#include "game/objects/Player.h"
#include "game/objects/Torch.h"
#include "game/objects/Trophy.h"
#include "game/states/PlayState.h"
#include "vorn/VxG.h"
#include "vorn/VxSprite.h"
#include "vorn/animation/VxAnimationController.h"
#include "vorn/text/VxText.h"
#include "vorn/util/VxTimer.h"

namespace states {

using control::TmInput;
using control::TmSound;
using runtime::make;
using vorn::VxG;
using vorn::VxObject;
using vorn::util::VxTimer;

namespace {

// The toast climbs one pixel a tick from y 121 to 103, which takes 18 ticks. It then rests for the
// remainder of its 150 ticks, 150 * 0.016 = 2.4 seconds in all.
constexpr double TOAST_X = 27;
constexpr double TOAST_BOTTOM = 121;
constexpr double TOAST_REST = 103;
constexpr double TOAST_TICK = 0.016;
constexpr int32_t TOAST_LOOPS = 150;
constexpr int32_t TROPHIES = 8;

// The frame doubles as the record of an award: 0 means not earned, and trophy i shows frame i + 1
// once earned.
int32_t frameOf(const runtime::Ref<vorn::VxSprite>& sprite) { return sprite->animation->get_frameIndex(); }

}  // namespace

// The three parts are made once, killed, and revived by awardTrophy for each toast. Their vertical
// offsets, 3 and 1, are repeated there and must agree.
void PlayState::createTrophyToast() {
  _trophyAwardBG = make<VxSprite>(TOAST_X, TOAST_BOTTOM, control::TmImage::image("toast_trophy"));
  _trophyAwardBG->set_pixelPerfectRender(false);
  _trophyAwardBG->kill();
  _tempTrophy = make<objects::Trophy>(TOAST_X + 5, TOAST_BOTTOM + 3);
  _tempTrophy->kill();
  _trophyText = make<VxText>(TOAST_X + 15, TOAST_BOTTOM + 1, 160, "Trophy unlocked!");
  _trophyText->kill();
}

// An index outside the row answers false, the same as an earned trophy, so callers never go on to
// award it.
bool PlayState::noTrophy(int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= _trophyArray.size()) return false;
  return frameOf(_trophyArray[static_cast<std::size_t>(index)]) == 0;
}

// Recolours the given sprite itself and hands the same one back, not a copy.
runtime::Ref<vorn::VxSprite> PlayState::torchSwap(const Ref<VxSprite>& sprite) {
  for (int32_t i = 0; i < 7; ++i) sprite->replaceColor(objects::Torch::FIRE[i], objects::Torch::BLUE[i]);
  return sprite;
}

// Counts consecutive calls whose facing is opposite to the last one; two calls facing the same way
// put the count back to 0. Left, right, left, right scores 3 after the first.
void PlayState::alternationMeter() {
  if (!_player->get_alive()) return;
  const bool right = _player->get_facing() == VxObject::RIGHT;
  const bool left = _player->get_facing() == VxObject::LEFT;
  double& meter = _trophyStatus[1];
  if ((_lastDirection == "left" && right) || (_lastDirection == "right" && left))
    meter += 1;
  else
    meter = 0;
  _lastDirection = right ? "right" : "left";
}

void PlayState::trophyStep() {
  const double dt = gameElapsed();
  const bool l = TmInput::leftPressed;
  const bool r = TmInput::rightPressed;
  const bool alive = _player->get_alive();
  auto& meter = _trophyStatus;

  // Holding one direction alone; the other button resets it, dead or alive.
  if (l && !r && alive)
    meter[0] += dt;
  else if (r)
    meter[0] = 0;
  // With both buttons down, this meter and meter[0] are both cleared. With neither down, or while
  // the runner is dead, they keep their value.
  if (r && !l && alive)
    meter[2] += dt;
  else if (l)
    meter[2] = 0;

  if (alive && _player->velocity->x == 0)
    meter[3] += dt;
  else
    meter[3] = 0;

  if (_leftTorch && _rightTorch && alive) {
    const double px = _player->get_x();
    const int32_t facing = _player->get_facing();
    // Close to a torch on the side the runner faces it from.
    auto near = [&](const Ref<objects::Torch>& torch) {
      // For a torch at x 100, 8 wide, a runner facing right is near between 92 and 104, and one
      // facing left between 104 and 116.
      const double tx = torch->get_x();
      const double tw = torch->get_width();
      if (facing == VxObject::RIGHT) return tx - TORCH_PROXIMITY < px && px < tx + tw * 0.5;
      return tx + tw * 0.5 < px && px < tx + tw + TORCH_PROXIMITY;
    };
    if (facing == VxObject::RIGHT || facing == VxObject::LEFT) {
      if (near(_leftTorch) || near(_rightTorch))
        meter[4] += dt;
      else
        meter[4] = 0;
    }
  }

  if (alive && l && r)
    meter[5] += dt;
  else
    meter[5] = 0;

  _coinCollectTimer[0] += VxG::elapsed;
  // The oldest five of the last eight pickups within a second.
  const double span = _coinCollectTimer[5] - _coinCollectTimer[1];
  bool five = span >= 0 && span < 1;
  // A zero marks a slot without a pickup, so five real times are needed.
  for (std::size_t i = 1; i <= 5; ++i) five = five && _coinCollectTimer[i] != 0;
  if (five) meter[6] = 1;

  // The meters above keep running during a toast, but nothing is awarded until it ends.
  if (_ignoreTrophies) return;
  const bool due[7] = {meter[0] > TROPHY_GO_LEFT_TIME,      meter[1] >= TROPHY_EQUITABLE_DISTRIBUTION_TIMES,
                       meter[2] > TROPHY_GO_RIGHT_TIME,     meter[3] > TROPHY_TARRO_DEDA_TIME,
                       meter[4] > TROPHY_FLAME_FRIEND_TIME, meter[5] > TROPHY_OF_INDECISION_TIME,
                       meter[6] > 0};
  // One award per step, as there is a single toast; another trophy that is due waits for it to
  // finish.
  for (int32_t i = 0; i < 7; ++i) {
    if (due[i] && noTrophy(i)) {
      awardTrophy(i);
      return;
    }
  }
  // The eighth trophy has no meter and follows once the first seven are earned.
  for (int32_t i = 0; i < 7; ++i)
    if (noTrophy(i)) return;
  if (noTrophy(7)) awardTrophy(7);
}

void PlayState::awardTrophy(int32_t index, bool silent) {
  // Only the row's own trophies; a name-call with another index does nothing.
  if (index < 0 || static_cast<std::size_t>(index) >= _trophyArray.size()) return;
  if (index == 7) _hudTrophies->set_color(COLOR_CAP);
  // Reads the completion before this award raises it.
  if (index == 4 && _completion > Reg::MAX_PERCENTAGE * 0.5) torchSwap(_trophyArray[4]);
  _trophyArray[static_cast<std::size_t>(index)]->animation->set_frameIndex(index + 1);
  // The totals rise unconditionally, so callers ask noTrophy first.
  _totalTrophies += 1;
  increaseCompletion("trophy");
  // A silent award gives no toast, sound or experience.
  if (silent) return;

  _tempTrophy->animation->set_frameIndex(index + 1);
  // The last toast left the parts raised, so they go back to the start.
  _trophyAwardBG->set_y(TOAST_BOTTOM);
  _tempTrophy->set_y(_trophyAwardBG->get_y() + 3);
  _trophyText->set_y(_trophyAwardBG->get_y() + 1);
  _trophyAwardBG->revive();
  _tempTrophy->revive();
  _trophyText->revive();
  _ignoreTrophies = true;
  TmSound::play("Trophy");
  _levelExp += awardExp("trophy");
  _trophyToastTimer = make<VxTimer>(TOAST_TICK, weakly(this, &PlayState::animateTrophyToast), TOAST_LOOPS);
}

void PlayState::animateTrophyToast(const Ref<VxTimer>& timer) {
  if (_trophyAwardBG->get_y() > TOAST_REST) {
    _trophyAwardBG->set_y(_trophyAwardBG->get_y() - 1);
    _tempTrophy->set_y(_tempTrophy->get_y() - 1);
    _trophyText->set_y(_trophyText->get_y() - 1);
  }
  // Without a timer the toast only moves; the closing steps wait for the final loop.
  if (!timer || timer->get_elapsedLoops() != timer->loops) return;
  _ignoreTrophies = false;
  _trophyAwardBG->kill();
  _tempTrophy->kill();
  _trophyText->kill();
  for (int32_t i = 0; i < TROPHIES; ++i)
    if (frameOf(_trophyArray[static_cast<std::size_t>(i)]) != i + 1) return;
  activatePrestige("Trophies");
}

}  // namespace states
