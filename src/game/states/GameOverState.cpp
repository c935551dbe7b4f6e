/*
 * Runs the results screen from one clock. Creation builds every text up front and kills those that
 * appear later, then cuts the save down to the totals and fades in. Each update advances the
 * clock, revives the texts as their times come, and adds up the time a button is held. Once that
 * passes the limit, the camera fades out and its completion callback switches to the title.
 */
#include "game/states/GameOverState.h"

#include <cmath>
#include <vector>

#include "game/Reg.h"
#include "game/control/TmImage.h"
#include "game/control/TmInput.h"
#include "game/control/TmSound.h"
#include "game/objects/SimpleBar.h"
#include "game/states/MenuState.h"
#include "runtime/Dynamic.h"
#include "runtime/Number.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/VxSprite.h"
#include "vorn/math/VxRandom.h"
#include "vorn/system/VxSound.h"
#include "vorn/text/VxText.h"
#include "vorn/text/VxTextBorderStyle.h"

namespace states {

using control::TmInput;
using runtime::Dynamic;
using runtime::make;
using vorn::VxG;
using vorn::text::VxText;

namespace {

runtime::Ref<VxText> centredText(double y, const std::string& text, double size = 8) {
  auto t = make<VxText>(0, y, 160, text, size);
  t->set_alignment("center");
  return t;
}

}  // namespace

void GameOverState::create() {
  VxState::create();
  VxG::camera->bgColor = 0xFF000000;
  VxG::camera->set_width(160);
  VxG::camera->set_height(120);
  VxG::camera->setScrollBoundsRect(0, 0, 160, 120, true);
  add(make<TmInput>());

  // The texts are black: from 170 the background is a random colour, but
  // always an opaque light one, never the transparent black of a call
  // without bounds.
  const int32_t best = Reg::getLastCompletion();
  // Two thirds of the maximum, worked out in floating point so that the limit is not truncated.
  if (best >= 2.0 * Reg::MAX_PERCENTAGE / 3.0)
    set_bgColor(static_cast<uint32_t>(vorn::math::VxRandom::color(0xFF808080u, 0xFFFFFFFFu, 255)));
  else
    set_bgColor(0xFFFFFFFF);

  _totalTime = 0;
  // Far too small to show: the bar rounds its share of the width to 0 pixels, so it starts empty.
  _exitHoldTime = 0.00000000000001;

  _gameOver = make<vorn::VxSprite>(34, GAME_OVER_START_X, Dynamic(control::TmImage::image("over")));
  _gameOver->set_pixelPerfectRender(false);

  _triesText = centredText(84, "Attempts: " + runtime::formatInt(Reg::getTotalTries()));
  _triesText->set_color(0);
  // Being alive doubles as the mark that a text has been shown: update revives it once, and the
  // boom does not repeat.
  _triesText->kill();

  _timeText = centredText(94, "Time: " + floatToTime(Reg::getGameCompleteTime()));
  _timeText->set_color(0);
  _timeText->kill();

  // The bar reads this state's hold time by field name, so the string must match the name
  // registered for reflection. It keeps only a weak reference, so bar and state do not keep each
  // other alive.
  _exitBar = make<objects::SimpleBar>(0, VxG::height - 12, VxG::width, 10, 0xFFCF1742, self<GameOverState>(),
                                      "_exitHoldTime", 0, TIME_TO_RESET);

  _exitText = centredText(106, "Hold left or right to restart");
  _exitText->set_color(0);
  _exitText->kill();

  add(_gameOver);
  add(_triesText);
  add(_timeText);
  // Added before the exit text, which shares its place at the bottom, so that the text is drawn
  // over the filling bar.
  add(_exitBar);
  add(_exitText);

  if (best >= 100) {
    _percentComplete = centredText(44, runtime::formatInt(best) + "%", 32);
    _percentComplete->set_borderStyle(vorn::text::VxTextBorderStyle::SHADOW);
    _percentComplete->set_borderColor(0);
    _percentComplete->set_borderSize(1);
    _percentComplete->set_borderQuality(1);
    _percentComplete->set_color(COMPLETION_COLOR);
    _percentComplete->kill();
    add(_percentComplete);
    // At the maximum the restart hint gives way to another message; holding a button still leaves
    // the screen.
    if (best >= Reg::MAX_PERCENTAGE) _exitText->set_text(generateMessage());
  }

  // Only the lifetime totals survive the end of a game; they replace the
  // game's save in one write, so a kill or a failing store leaves one or the other.
  auto totals = make<runtime::Record>();
  totals->set("totaltries", Dynamic(Reg::totalTries));
  totals->set("totaltime", Dynamic(Reg::gameCompleteTime));
  totals->set("completion", Dynamic(Reg::lastCompletionPercent));
  totals->set("100percent", Dynamic(Reg::oneHundredPercent));
  Reg::replaceSave(*totals);

  tweenOut();
}

void GameOverState::update() {
  VxState::update();
  _totalTime += VxG::elapsed;

  if (_totalTime > TIME_TO_FADE_IN) {
    if (!_exitText->get_alive()) {
      makeBoom();
      _exitText->revive();
    }
    // Held time adds up across separate presses, since letting go does not set it back. Presses
    // during the first 8 seconds count for nothing.
    if (TmInput::leftPressed || TmInput::rightPressed) _exitHoldTime += VxG::elapsed;
  }
  // Repeats every frame; the running fade ignores the repeats.
  if (_exitHoldTime > TIME_TO_RESET) returnToTitle();

  // Equals 83 pixels a second times the frame time. From -82 the picture needs 83 pixels to reach
  // 1, so it lands after about one second, when the first boom is due. The last step may carry it
  // past 1 by less than one frame's travel.
  if (_gameOver->get_y() < 1) _gameOver->set_y(_gameOver->get_y() + 83 / (1 / VxG::elapsed));

  if (_totalTime >= TIME_FOR_TEXT_DROP && !_exploded) {
    makeBoom();
    _exploded = true;
  }
  if (_totalTime >= TIME_FOR_TRIES_APPEAR && !_triesText->get_alive()) {
    _triesText->revive();
    makeBoom();
  }
  if (_totalTime >= TIME_FOR_TIME_APPEAR && !_timeText->get_alive()) {
    _timeText->revive();
    makeBoom();
  }
  // Null below a best completion of 100, where no such text was made.
  if (_percentComplete) {
    if (_totalTime >= TIME_FOR_COMPLETION_APPEAR && !_percentComplete->get_alive()) {
      _percentComplete->revive();
      makeBoom();
    }
    // Swaps the two yellows on every update, so the flicker's speed follows the frame rate.
    if (_percentComplete->get_alive())
      _percentComplete->set_color(_percentComplete->get_color() == COMPLETION_COLOR ? COMPLETION_FLICKER_COLOR
                                                                                    : COMPLETION_COLOR);
  }
}

void GameOverState::makeBoom() {
  VxG::camera->shake(0.01, 0.25, nullptr, true);
  control::TmSound::getSound("Boom")->play(true);
}

void GameOverState::returnToTitle() {
  VxG::camera->fade(0xFF000000, TIME_TO_FADE, false, vorn::VxCamera::Complete::bind(this, &GameOverState::loadTitle));
}

void GameOverState::loadTitle() { VxG::switchState(make<MenuState>()); }

void GameOverState::tweenOut() {
  // A running fade ignores new ones, so earlier effects are stopped before the two-second fade in
  // begins.
  VxG::camera->stopFX();
  VxG::camera->fade(0xFF000000, 2, true);
}

std::string GameOverState::generateMessage() {
  static const std::vector<int32_t> codes = {80, 108, 101, 97, 115, 101, 32,  115, 116, 111, 112, 32,
                                             112, 108, 97, 121, 105, 110, 103, 32,  110, 111, 119, 33};
  std::string message;
  for (int32_t code : codes) message += static_cast<char>(code);
  return message;
}

// Each part is what the larger ones leave over, rounded down: 3725.9 seconds give 1 hour, 2
// minutes and 5 seconds, so "01:02:05". Without hours the result is "02:05", and the full hour is
// dropped, not added to the minutes.
std::string GameOverState::floatToTime(double seconds, bool showHours) {
  const int32_t hours = runtime::floorInt(seconds / 3600);
  const int32_t minutes = runtime::floorInt(seconds / 60 - hours * 60.0);
  const int32_t secs = runtime::floorInt(seconds - hours * 3600.0 - minutes * 60.0);
  auto part = [](int32_t v) { return v > 9 ? runtime::formatInt(v) : "0" + runtime::formatInt(v); };
  std::string time = part(minutes) + ":" + part(secs);
  return showHours ? part(hours) + ":" + time : time;
}

}  // namespace states
