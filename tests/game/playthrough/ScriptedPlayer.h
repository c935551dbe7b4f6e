#pragma once
// A player with two buttons: each step it looks at the play screen (the
// state's own fields, as a tester reads the lines, the lock's goal, the
// coins and the runner) and decides which of left and right to hold.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/objects/Coin.h"
#include "game/objects/Player.h"
#include "game/objects/Torch.h"
#include "game/states/PlayState.h"
#include "vorn/VxObject.h"
#include "vorn/math/VxPoint.h"

namespace playthrough {

struct Keys {
  bool left = false;
  bool right = false;
  bool operator==(const Keys&) const = default;
};

class ScriptedPlayer {
 public:
  using PlayState = states::PlayState;

  // What the player is after, for the test's messages.
  std::string aim;
  // Codes of left ("$") and right ("%") releases to type before anything
  // else, one after the other, each until the state's release history ends
  // with it.
  std::vector<std::string> codes;

  Keys decide(PlayState& s) {
    const bool alive = s._player->get_alive();
    if (alive && !wasAlive_) dir_ = !dir_;  // a fresh run goes the other way
    wasAlive_ = alive;
    if (s._fadingIn) return aimAt("fade in", {});
    if (!codes.empty()) return typeCode(s);
    const int32_t gates = s._wicketsProgress;
    if (s._endUnlocked) return walkOut(s);
    if (gates < 5) return aimAt("run", runAlternately());
    if (gates == 5) return aimAt("coins", chaseCoins(s));
    if (s.noTrophy(5) || s.noTrophy(3) || s.noTrophy(4)) return torchWatch(s);
    // The sweep first, while a run still reaches far enough for five coins.
    if (s.noTrophy(6)) return sweep(s);
    if (s.noTrophy(0)) return aimAt("left only", {true, false});
    if (s.noTrophy(2)) return aimAt("right only", {false, true});
    if (s.noTrophy(1)) return aimAt("alternate", runAlternately());
    if (gates < 14) return aimAt("zeniths", coinsOrRun(s));
    return exitCode(s);
  }

 private:
  bool wasAlive_ = false;
  bool tapped_ = false;  // a key of a code is down
  bool dir_ = false;  // false: right
  // The side of a sweep under way: -1 left, 1 right, 0 waiting for coins.
  int sweepDir_ = 0;
  // How far the shortest run carries the runner, in pixels.
  static constexpr double REACH = 40;

  Keys aimAt(const char* what, Keys k) {
    aim = what;
    return k;
  }

  Keys runAlternately() const { return dir_ ? Keys{true, false} : Keys{false, true}; }

  static int32_t coinsDown(PlayState& s, double* nearest, double px) {
    int32_t n = 0;
    double best = 1e9;
    auto& members = s._coinEmitter->members;
    if (!members) return 0;
    for (auto& coin : *members) {
      if (!coin || !coin->get_alive()) continue;
      ++n;
      const double dx = coin->get_x() + coin->get_width() * 0.5 - px;
      if (std::fabs(dx) < std::fabs(best)) best = dx;
    }
    if (nearest) *nearest = best;
    return n;
  }

  static double centre(PlayState& s) { return s._player->get_x() + s._player->get_width() * 0.5; }

  Keys chaseCoins(PlayState& s) {
    if (!s._player->get_alive()) return {};
    double dx = 0;
    if (coinsDown(s, &dx, centre(s)) == 0 || !s._coinEmitter->get_alive()) return {};
    if (dx < -1) return {true, false};
    if (dx > 1) return {false, true};
    return {};
  }

  Keys coinsOrRun(PlayState& s) {
    double dx = 0;
    if (s._coinEmitter->get_alive() && coinsDown(s, &dx, centre(s)) > 0) return chaseCoins(s);
    return runAlternately();
  }

  // Still, holding both, beside a torch and facing it: three meters at once.
  Keys torchWatch(PlayState& s) {
    aim = "torch watch";
    if (!s._player->get_alive()) return {};
    const double px = s._player->get_x();
    const int32_t facing = s._player->get_facing();
    const auto& t = s._rightTorch;
    const double tx = t->get_x(), tw = t->get_width();
    const bool near = facing == vorn::VxObject::RIGHT ? tx - PlayState::TORCH_PROXIMITY < px && px < tx + tw * 0.5
                                                      : tx + tw * 0.5 < px && px < tx + tw + PlayState::TORCH_PROXIMITY;
    if (near) return {true, true};
    // Brake early: stopping takes as far as starting.
    const double target = tx - PlayState::TORCH_PROXIMITY + 2;
    const bool moving = s._player->velocity->x != 0;
    if (px < target - 10 || (px < target && !moving)) return {false, true};
    if (px > tx + tw * 0.5) return {true, false};
    return {true, true};
  }

  // Five pickups inside a second: from a standstill, run into the side with
  // five coins or more within the shortest run's reach.
  Keys sweep(PlayState& s) {
    aim = "sweep";
    if (!s._player->get_alive()) {
      sweepDir_ = 0;
      return {};
    }
    if (sweepDir_ == 0) {
      const double cx = centre(s);
      int32_t left = 0, right = 0;
      if (auto& members = s._coinEmitter->members)
        for (auto& coin : *members) {
          if (!coin || !coin->get_alive()) continue;
          const double dx = coin->get_x() + coin->get_width() * 0.5 - cx;
          if (dx < 0 && dx > -REACH) ++left;
          if (dx > 0 && dx < REACH) ++right;
        }
      if (left >= 5 && left >= right) sweepDir_ = -1;
      else if (right >= 5) sweepDir_ = 1;
    }
    if (sweepDir_ == 0) return {};
    return sweepDir_ < 0 ? Keys{true, false} : Keys{false, true};
  }

  // How much of the code the end of what was done already spells: the
  // longest end of `have` that begins `code`.
  static std::size_t spelt(const std::string& have, const std::string& code) {
    for (std::size_t k = std::min(have.size(), code.size()); k > 0; --k)
      if (have.compare(have.size() - k, k, code, 0, k) == 0) return k;
    return 0;
  }

  static Keys symbolKey(char symbol) { return symbol == '%' ? Keys{false, true} : Keys{true, false}; }

  // One tap a symbol: a step down, a step up. A release lost to an explosion
  // is typed again, from what the history then spells.
  Keys typeCode(PlayState& s) {
    aim = "code";
    if (tapped_) {
      tapped_ = false;
      return {};
    }
    const std::string& code = codes.front();
    const std::size_t done = spelt(s._keyPressHistory, code);
    if (done == code.size()) {
      codes.erase(codes.begin());
      return codes.empty() ? Keys{} : typeCode(s);
    }
    if (!s._player->get_alive()) return {};
    tapped_ = true;
    return symbolKey(code[done]);
  }

  // The last eight exits must spell the code; go for the next symbol in it.
  Keys exitCode(PlayState& s) {
    aim = "exit code";
    if (!s._player->get_alive()) return {};
    const std::string code = PlayState::SCREEN_EXIT_UNLOCK;
    return symbolKey(code[spelt(s._screenExitMemory, code) % code.size()]);
  }

  Keys walkOut(PlayState&) { return aimAt("walk out", {false, true}); }
};

}  // namespace playthrough
