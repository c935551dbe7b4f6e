#pragma once
// The results screen after the end of a game: the GAME OVER picture falls in,
// the lifetime attempts, time and (from 100) the best completion appear one by
// one with a boom each, the save slot is left holding only those totals, and
// holding left or right for 1.5 s after an 8-second wait fades back to the
// title screen.

#include <cstdint>
#include <string>

#include "runtime/Ref.h"
#include "vorn/VxState.h"

namespace vorn {
class VxSprite;
}
namespace vorn::text {
class VxText;
}
namespace objects {
class SimpleBar;
}

namespace states {

class GameOverState : public vorn::VxState {
  VORN_CLASS()
 public:
  // Named as the system names it, although it is the picture's starting y.
  static constexpr int32_t GAME_OVER_START_X = -82;
  static constexpr double TIME_FOR_TEXT_DROP = 1.0;
  static constexpr double TIME_FOR_TRIES_APPEAR = 2.0;
  static constexpr double TIME_FOR_TIME_APPEAR = 3.0;
  static constexpr double TIME_FOR_COMPLETION_APPEAR = 4.0;
  static constexpr int32_t TIME_TO_FADE_IN = 8;
  static constexpr double TIME_TO_RESET = 1.5;
  static constexpr int32_t TIME_TO_FADE = 3;

  static constexpr uint32_t COMPLETION_COLOR = 0xFFE224;
  static constexpr uint32_t COMPLETION_FLICKER_COLOR = 0xFFF080;

  runtime::Ref<vorn::VxSprite> _gameOver;
  runtime::Ref<vorn::text::VxText> _triesText;
  runtime::Ref<vorn::text::VxText> _timeText;
  runtime::Ref<vorn::text::VxText> _exitText;
  double _totalTime = 0;
  runtime::Ref<objects::SimpleBar> _exitBar;
  double _exitHoldTime = 0;
  bool _exploded = false;
  runtime::Ref<vorn::text::VxText> _percentComplete;  // only from a best completion of 100

  void init(int32_t maxSize = 0) { VxState::init(maxSize); }

  void create() override;
  void update() override;

  virtual void makeBoom();
  virtual void returnToTitle();
  virtual void loadTitle();
  virtual void tweenOut();
  virtual std::string generateMessage();

  // "hh:mm:ss", or "mm:ss" without hours; every part at least two digits.
  static std::string floatToTime(double seconds, bool showHours = true);
};

}  // namespace states
