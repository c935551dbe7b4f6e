/*
 * Runs the main play state: a runner covers random distances, explodes and respawns, while running
 * totals unlock a fixed chain of goals. create() resets the totals, reads the save, builds the
 * world and display, and applies the save last. On each unpaused frame update() moves the base
 * state first, then steps the runner, collisions and goals, and after them the ghost, the ending
 * and the second runner. The totals are the shared state: the runner's steps add to them,
 * displayLines() shows them, and advanceWickets() compares them with the current entry of _wickets
 * and changes the scene when a goal is met. Timers and camera fades call back through weak
 * pointers.
 */
#include "game/states/PlayState.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>

#include "game/Reg.h"
#include "game/control/TmImage.h"
#include "game/control/TmInput.h"
#include "game/control/TmSound.h"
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
#include "game/states/GameOverState.h"
#include "game/states/MenuState.h"
#include "runtime/Number.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/VxSprite.h"
#include "vorn/effects/particles/VxParticle.h"
#include "vorn/input/VxInputState.h"
#include "vorn/input/keyboard/VxKeyboard.h"
#include "vorn/math/VxPoint.h"
#include "vorn/math/VxRandom.h"
#include "vorn/math/VxRect.h"
#include "vorn/system/VxSound.h"
#include "vorn/system/frontEnds/SoundFrontEnd.h"
#include "vorn/text/VxText.h"
#include "vorn/text/VxTextBorderStyle.h"
#include "vorn/tweens/VxTween.h"
#include "vorn/util/VxTimer.h"

namespace states {

using control::TmImage;
using control::TmSound;
using objects::Player;
using runtime::make;
using vorn::VxG;
using vorn::effects::particles::VxParticle;
using vorn::math::VxRandom;
using vorn::text::VxText;
using vorn::text::VxTextBorderStyle;
using vorn::util::VxTimer;

namespace {

constexpr int32_t KEY_P = 80;
constexpr int32_t KEY_Q = 81;

constexpr double RUNNER_X = 76;
constexpr double RUNNER_Y = 56;
constexpr double ALT_RUNNER_X = 396;

// Every line of the display is a field as wide as the screen.
runtime::Ref<VxText> line(double x, double y) { return make<VxText>(x, y, 160); }

void shadowed(const runtime::Ref<VxText>& text) {
  text->set_alignment("center");
  text->set_borderStyle(VxTextBorderStyle::SHADOW);
  text->set_borderColor(0);
  text->set_borderSize(1.0);
  text->set_borderQuality(1.0);
}

runtime::Ref<vorn::VxSprite> atlasSprite(double x, double y, const char* frame) {
  auto sprite = make<vorn::VxSprite>(x, y, TmImage::image(frame));
  sprite->set_pixelPerfectRender(false);
  return sprite;
}

// A null reference counts as not alive, so callers can test an object before it has been built.
bool isAlive(const runtime::Ref<vorn::VxBasic>& object) { return object && object->get_alive(); }

}  // namespace

// Wraps a member function as a timer callback that holds the state weakly: a timer that outlives
// the state finds the lock empty and does nothing, and the timer doesn't keep the state alive. The
// state must already be owned by a shared pointer, so this can't be used from its constructor.
PlayState::TimerCallback PlayState::weakly(PlayState* state, void (PlayState::*method)(const Ref<VxTimer>&)) {
  const std::weak_ptr<PlayState> self = std::static_pointer_cast<PlayState>(state->shared_from_this());
  return TimerCallback([self, method](const Ref<VxTimer>& timer) {
    if (auto play = self.lock()) ((*play).*method)(timer);
  });
}

// Builds the map row by row in one flat array, with the cell at row * LEVEL_WIDTH + column. It
// starts with 1 everywhere and cuts passages of 0. Both ends of a cut are inclusive: row 0 opens
// columns 8 to 11, and row 6 opens columns 14 to 42.
std::vector<int32_t> PlayState::LEVEL_ARRAY() {
  std::vector<int32_t> cells(LEVEL_WIDTH * LEVEL_HEIGHT, 1);
  auto open = [&](int32_t row, int32_t from, int32_t to) {
    for (int32_t c = from; c <= to; ++c) cells[static_cast<std::size_t>(row * LEVEL_WIDTH + c)] = 0;
  };
  // A stepped shaft, the upper corridor, a second shaft and the lower
  // corridor out to the map's right edge, each row one cell further right.
  for (int32_t r = 0; r <= 5; ++r) open(r, 8 + r, 11 + r);
  for (int32_t r = 6; r <= 8; ++r) open(r, 8 + r, 36 + r);
  for (int32_t r = 9; r <= 20; ++r) open(r, 33 + r, 36 + r);
  for (int32_t r = 21; r <= 23; ++r) open(r, 33 + r, LEVEL_WIDTH - 1);
  return cells;
}

void PlayState::init(int32_t maxSize) {
  _paused = false;
  VxState::init(maxSize);
}

void PlayState::create() {
  VxState::create();
  auto camera = VxG::camera;
  camera->bgColor = 0xFF000000;
  camera->set_width(160);
  camera->set_height(120);
  // The bounds start at x -82 and are 486 wide, so the view can travel as far as x 404. That takes
  // in the second runner's start at x 396. The camera has no target until advanceWickets() calls
  // follow().
  camera->setScrollBoundsRect(-82, 0, 486, 240, true);
  // First, so that the buttons are sampled before anything reads them.
  add(make<control::TmInput>());

  // The order matters: resetTotals() sets _completion to 0, and the code below tests it straight
  // after the save has been read. Resetting later would lose the completion text, the other tiles
  // and the blue flames.
  resetTotals();
  const Reg::SaveMap saved = readSave();
  if (_completion > 0) {
    _completionText = line(0, 38);
    shadowed(_completionText);
    _completionText->set_color(0xFFE224);
  }

  createMedalWickets();

  const bool exTiles = _completion >= Reg::MAX_PERCENTAGE - 1;
  _bgTiles = make<objects::TilesBG>(-160, 0, 640, 240, exTiles);
  // The map is shifted by one screen width, so column 0 lies at x -160 and the starting screen at
  // 0 to 160 has map on its left as well.
  _level = make<objects::TilesFG>(LEVEL_WIDTH, LEVEL_HEIGHT, exTiles, LEVEL_ARRAY(), true);
  _level->set_x(-160);

  // Blue flames need strictly more than half of MAX_PERCENTAGE; exactly half keeps the usual ones.
  const bool blue = _completion > Reg::MAX_PERCENTAGE * 0.5;
  _torchGroup = make<vorn::group::VxTypedGroup<objects::Torch>>(10);
  // These two torches stay out of _torchGroup because ghostStep() needs their positions by name.
  _leftTorch = make<objects::Torch>(56, 56);
  _rightTorch = make<objects::Torch>(96, 56);
  static constexpr double kTorches[8][2] = {{8, 56},    {144, 56},  {-80, 8},   {240, 128},
                                            {328, 176}, {376, 176}, {416, 176}, {464, 176}};
  for (const auto& at : kTorches) {
    auto torch = make<objects::Torch>(at[0], at[1]);
    if (blue) torch->blueFlames();
    _torchGroup->add(torch);
  }
  if (blue) {
    _leftTorch->blueFlames();
    _rightTorch->blueFlames();
  }

  _glassOne = make<objects::Glass>(-16, 48);
  _glassTwo = make<objects::Glass>(168, 48, true);
  _glassThree = make<objects::Glass>(304, 168);

  _player = make<Player>(RUNNER_X, RUNNER_Y);
  _thisRunDistLimit = generateDistLimit();
  _fakePlayer = make<Player>(_player->get_x(), _player->get_y(), false);
  _fakePlayer->kill();

  _playerEmitter = make<VxEmitter>(0, 0, 79);
  _playerEmitter->width = _player->get_width();
  _playerEmitter->height = _player->get_height();
  _playerEmitter->lifespan->set(0.25);
  _playerEmitter->acceleration->set(0, 600);
  _playerEmitter->velocity->set(-50, -50, 50, -25);
  _playerEmitter->set_solid(true);
  _playerEmitter->drag->set(0, 200);
  // The particle colours follow the armour the player wears at this moment, so this has to come
  // after the player is built.
  generateParticles(_playerEmitter, 0, 79, 1, _player->get_armorType());

  _coinEmitter = make<CoinEmitter>(8, VxG::height * 0.5, 15);
  _coinEmitter->width = 144;
  _coinEmitter->lifespan->set(10);
  _coinEmitter->acceleration->set(0, 400);
  _coinEmitter->drag->set(200, 200);
  _coinEmitter->set_solid(true);
  _coinEmitter->kill();

  _glassEmitter = make<VxEmitter>(_glassTwo->get_x(), _glassTwo->get_y(), 100);
  _glassEmitter->width = _glassTwo->get_width();
  _glassEmitter->height = _glassTwo->get_height();
  _glassEmitter->acceleration->set(0, 400);
  _glassEmitter->drag->set(100, 100);
  _glassEmitter->set_solid(true);
  generateParticles(_glassEmitter, 0xFFB6DEFA, 200);
  _glassEmitter->kill();

  createDisplay();
  createSecondRunner();

  _pauseDark = make<vorn::VxSprite>(0, 0);
  _pauseDark->makeGraphic(160, 120, 0xFF000000);
  _pauseDark->set_alpha(0.5);
  _pauseDark->scrollFactor->set(0, 0);
  _pauseDark->kill();
  _pauseText = make<VxText>(0, 0, 160, "PAUSED", 16);
  shadowed(_pauseText);
  _pauseText->set_y((VxG::height - _pauseText->get_height()) * 0.5);
  _pauseText->scrollFactor->set(0, 0);
  _pauseText->kill();

  add(_bgTiles);
  add(_level);
  add(_torchGroup);
  add(_leftTorch);
  add(_rightTorch);
  add(_glassOne);
  add(_glassTwo);
  add(_glassThree);
  add(_player);
  add(_fakePlayer);
  add(_playerEmitter);
  add(_coinEmitter);
  add(_glassEmitter);

  const double roll = VxRandom::float_();
  // The plant appears in about one out of MAX_PERCENTAGE visits; with a maximum of 100 the roll
  // would have to fall below 0.01. Otherwise _plant stays null.
  if (1.0 / Reg::MAX_PERCENTAGE > roll) {
    _plant = atlasSprite(128, 64, "plant");
    add(_plant);
  }

  if (_completionText) add(_completionText);
  add(_hud);
  add(_hudMedalGroup);
  add(_starSpriteOne);
  add(_starSpriteTwo);
  add(_starSpriteThr);
  add(_levelUpEmitter);
  add(_levelUpToast);
  add(_lockEmitter);
  add(_trophyAwardBG);
  add(_tempTrophy);
  add(_trophyText);
  add(_prestigeToast);
  add(_prestigeText);
  add(_ghost);
  add(_save);
  add(_altLockSprite);
  add(_altNextText);
  add(_altPlayer);
  add(_altPlayerEmitter);
  add(_altAttemptsText);
  add(_altDistanceText);
  add(_pauseDark);
  add(_pauseText);

  if (_completion >= Reg::MAX_PERCENTAGE - 1) {
    for (const auto& text : {_hudTries, _hudDist, _hudTime, _hudMedals, _hudLevels, _hudExp, _hudTrophies, _hudNext})
      text->set_color(COLOR_PLAT);
  }
  // The save was read early because tiles and flames depend on _completion, but it is applied
  // here, once the runner, the lock and the display objects exist.
  applySave(saved);
  fadeIn();
  auto ambience = TmSound::getSound("Ambience");
  // The loop is started only if it has no channel yet, so coming back to this state doesn't
  // restart a running ambience. The tween then raises its volume from 0 to 0.3 within a second in
  // either case.
  if (!ambience->_channel) ambience->play(true);
  vorn::tweens::VxTween::num(0, 0.3, 1.0, nullptr,
                             vorn::tweens::VxTween::TweenFunction::bind(ambience, &vorn::system::VxSound::volumeTween));
}

// Sets _fadingIn for the two seconds of the fade. While it is set, explodeLock() makes no shake or
// sound, and advanceWickets() saves only for goals beyond the loaded ones. The fade's callback
// clears the flag through toggleFading().
void PlayState::fadeIn() {
  VxG::camera->stopFX();
  _fadingIn = true;
  // The camera can outlast this state, so the callback holds it weakly and does nothing once it is
  // gone.
  std::weak_ptr<PlayState> weak = self<PlayState>();
  VxG::camera->fade(0xFF000000, 2.0, true, [weak] {
    if (auto state = weak.lock()) state->toggleFading();
  });
}

// Puts the totals back to a new game's values, except for the actual time and tries, which
// continue from the figures kept in Reg. It also refills the lists that destroy() empties, so it
// must run before anything indexes _wickets.
void PlayState::resetTotals() {
  _totalTries = 0;
  // Levels count from 1, because the experience needed is ten times the square of the level: level
  // 1 needs 10, which is also the first range of the red bar.
  _totalLevels = 1;
  _totalDistance = 0;
  _totalTime = 0;
  _totalMedals = 0;
  _totalMoney = 0;
  _totalTrophies = 0;
  _totalPrestiges = 0;
  _loadedWicketTime = false;
  _totalActualTime = Reg::getGameCompleteTime();
  _totalActualTries = Reg::getTotalTries();
  _levelExp = 0;
  _thisRunDistLimit = 0;

  // Each entry is a goal type and its target, in the order of unlocking. The positions matter:
  // displayLines() reveals its lines by index, createSecondRunner() reads entry 1, and the
  // "distance" goal rewrites the target of the entry after it. Moving an entry means changing
  // those places too.
  _wickets = {{"attempts", "5"}, {"distance", "500"}, {"seconds", "20"},  {"medals", "15"},
              {"levels", "10"},  {"coins", "255"},    {"trophies", "4"},  {"zenith", "1"},
              {"zeniths", "2"},  {"zeniths", "3"},    {"zeniths", "4"},   {"zeniths", "5"},
              {"zeniths", "6"},  {"zeniths", "7"},    {" ", "???"},       {"End?", "The"}};
  _wicketsProgress = 0;
  _medalProgress = {0, 0, 0, 0};
  _trophyStatus.assign(8, 0.0);
  _coinCollectTimer.assign(9, 0.0);

  _screenExitMemory.clear();
  _prestigeMemory.clear();
  _distanceBase = DEFAULT_DISTANCE_BASE * GLOBAL_DIST_MULTIPLIER;
  _distanceVariance = DEFAULT_DISTANCE_RANGE * GLOBAL_DIST_MULTIPLIER;
  _ignorePrestigeRequests = true;
  _timeMultiplier = TIME_MULTIPLIER_DEFAULT;
  _keyPressHistory.clear();
  _globalMultiplier = 1.0;
  _prestigedNames.clear();
  _stareTime = 0;

  _completion = 0;
}

// Builds the display objects, most of them killed until a goal revives them. Statement order
// counts here: the lock's emitter copies the lock's position and size, and the medal and trophy
// rows take their heights from text lines made earlier.
void PlayState::createDisplay() {
  _hud = make<Group>();
  _hudNext = line(10, 30);
  _hudTries = line(0, 78);
  _hudDist = line(0, 88);
  _hudTime = line(0, 98);
  _hudMedals = line(0, 108);
  _hudLevels = line(0, 20);
  _hudExp = line(0, 20);
  _hudExp->set_alignment("right");
  _hudParadiddle = line(0, 69);
  _hudParadiddle->set_alpha(0.5);
  _hudParadiddle->set_alignment("center");
  _hudParadiddle->set_borderStyle(VxTextBorderStyle::SHADOW);
  for (const auto& text : {_hudNext, _hudTries, _hudDist, _hudTime, _hudMedals, _hudLevels, _hudExp, _hudParadiddle})
    _hud->add(text);

  _lockSprite = atlasSprite(2, 32, "lock");
  _lockSprite->kill();
  _hud->add(_lockSprite);

  // The bar is given this state and the field name "_levelExp" as text, so renaming that field
  // means changing the string as well. The range 0 to 10 fits level 1; advanceWickets() sets a new
  // one when the bar is first shown.
  _levelRedBar = make<objects::SimpleBar>(2, 32, 156, 6, 0xFFE5240F, self<PlayState>(), "_levelExp", 0, 10);
  _levelRedBar->kill();
  _levelBar = make<objects::BarSprite>(1, 31);
  _levelBar->kill();
  _hud->add(_levelRedBar);
  _hud->add(_levelBar);

  _hudMoney = line(0, 10);
  _hudMoney->set_color(0xFFF99E1F);
  _hudMoney->set_alignment("right");
  _hud->add(_hudMoney);
  _hudCoin = make<objects::Coin>();
  _hudCoin->set_x(149);
  _hudCoin->set_y(_hudMoney->get_y() + 2);
  // The coin is only an icon beside the money figure: it neither moves nor collides, and its
  // animation is held on the first frame.
  _hudCoin->set_moves(false);
  _hudCoin->set_immovable(true);
  _hudCoin->set_solid(false);
  _hudCoin->animation->set_frameIndex(0);
  _hudCoin->animation->pause();
  _hudCoin->kill();
  _hud->add(_hudCoin);

  _hudTrophies = line(0, 10);
  _hud->add(_hudTrophies);

  _thisRunDistLimit = generateDistLimit();
  _thisDist = 0;

  _lockEmitter = make<VxEmitter>(0, 0, 100);
  _lockEmitter->x = _lockSprite->get_x();
  _lockEmitter->y = _lockSprite->get_y();
  _lockEmitter->width = _lockSprite->get_width();
  _lockEmitter->height = _lockSprite->get_height();
  _lockEmitter->velocity->set(-10, -10, 10, 10);
  generateParticles(_lockEmitter, 0xFFB7BFC4, 100, 1);
  _lockEmitter->kill();

  _starSpriteOne = atlasSprite(68, 2, "star");
  _starSpriteTwo = atlasSprite(76, 2, "star");
  _starSpriteThr = atlasSprite(84, 2, "star");
  for (const auto& star : {_starSpriteOne, _starSpriteTwo, _starSpriteThr}) star->kill();

  // The toast waits above the top edge of the screen, and its emitter is given the same starting
  // place and size.
  _levelUpToast = atlasSprite(30, -26, "toast_lvl");
  _levelUpToast->kill();
  _levelUpEmitter = make<VxEmitter>(_levelUpToast->get_x(), _levelUpToast->get_y(), 50);
  _levelUpEmitter->width = _levelUpToast->get_width();
  _levelUpEmitter->height = _levelUpToast->get_height();
  _levelUpEmitter->acceleration->set(0, 600);
  _levelUpEmitter->drag->set(200, 0);
  _levelUpEmitter->velocity->set(-50, -25, 50, -5);
  _levelUpEmitter->lifespan->set(0.1, 0.25);
  _levelUpEmitter->set_solid(true);
  generateParticles(_levelUpEmitter, 0xFFE3E310, 50, 2);
  _levelUpEmitter->kill();

  _hudMedalGroup = make<vorn::group::VxTypedGroup<objects::Medal>>();
  std::vector<Ref<objects::Medal>>* rows[4] = {&_triesMedals, &_distMedals, &_timeMedals, &_medalMedals};
  const Ref<VxText> rowLines[4] = {_hudTries, _hudDist, _hudTime, _hudMedals};
  // Four rows of eight medals, one row per text line. Medals sit 9 pixels apart, from x 88 to 151,
  // and 3 below the top of their line. Each medal is in its row's vector, for access by index, and
  // in _hudMedalGroup, which is what the state adds.
  for (int32_t k = 0; k < 4; ++k) {
    rows[k]->clear();
    for (int32_t j = 0; j < 8; ++j) {
      auto medal = make<objects::Medal>(88 + 9 * j, runtime::toInt(rowLines[k]->get_y() + 3));
      rows[k]->push_back(medal);
      _hudMedalGroup->add(medal);
    }
  }

  _trophyArray.clear();
  for (int32_t i = 0; i < 8; ++i) {
    // Eight trophies, 11 pixels apart from x 72 to 149. They stay dead until the "coins" goal
    // revives them.
    auto trophy = make<objects::Trophy>(72 + 11 * i, _hudTrophies->get_y() + 1);
    trophy->kill();
    _trophyArray.push_back(trophy);
    _hud->add(trophy);
  }
  createTrophyToast();

  // The prestige toast waits at x 160, just past the right edge of a 160-wide screen.
  _prestigeToast = atlasSprite(160, 73, "toast_prestige");
  _prestigeText = make<VxText>(160, _prestigeToast->get_y() + 17, 98, "Error");
  _prestigeText->set_color(COLOR_CAP);
  _prestigeText->set_alignment("center");
  _prestigeToast->kill();
  _prestigeText->kill();

  _save = make<objects::SaveIcon>(1, 49);
  _save->kill();

  _ghost = atlasSprite(-8, 54, "ghost");
  _ghost->set_alpha(0);
  _ghost->kill();
}

// Prepares the other runner with made-up attempts and distance, so that it seems to have been
// playing already. All of it is killed here and comes to life when the " " goal opens the end. It
// depends on resetTotals() having filled _wickets, as it shows the goal at index 1.
void PlayState::createSecondRunner() {
  _altAttempts = VxRandom::int_(0, 25);
  _altDistance = VxRandom::int_(0, Reg::parseInt(_wickets[1][1]));
  _altThisDistance = 0;
  _altDistLimit = VxRandom::int_(46, 54);
  _altLockSprite = atlasSprite(322, 152, "lock");
  _altNextText = make<VxText>(330, 150, 130, _wickets[1][1] + " " + _wickets[1][0]);
  _altPlayer = make<Player>(ALT_RUNNER_X, 176, false, true);
  _altPlayer->set_facing(vorn::VxObject::LEFT);
  _altPlayer->setWalkVolume(0);
  _altPlayerEmitter = make<VxEmitter>(0, 0, 77);
  _altPlayerEmitter->width = _altPlayer->get_width();
  _altPlayerEmitter->height = _altPlayer->get_height();
  _altPlayerEmitter->lifespan->set(0.25);
  _altPlayerEmitter->acceleration->set(0, 600);
  _altPlayerEmitter->set_solid(true);
  generateParticles(_altPlayerEmitter, 0, 79, 1, 0);
  _altAttemptsText = make<VxText>(320, 198, 160, "Attempts: " + runtime::formatInt(_altAttempts));
  _altDistanceText = make<VxText>(320, 208, 160, "Distance: " + runtime::formatInt(_altDistance));
  _altLockSprite->kill();
  _altNextText->kill();
  _altPlayer->kill();
  _altPlayerEmitter->kill();
  _altAttemptsText->kill();
  _altDistanceText->kill();
  _altFailVolume = 0.001;
}

// Advances one frame. The base update comes first, so the steps after it read positions and input
// that are already up to date.
void PlayState::update() {
  // The pause key is read before the early return; otherwise a paused game could never be resumed.
  if (VxG::keys->checkStatus(KEY_P, vorn::input::VxInputState::JUST_PRESSED)) pause();
  if (_paused) return;
  VxState::update();
  // Two clocks run side by side: _totalTime is scaled by the multipliers and counts towards the
  // goals, while _totalActualTime is real elapsed time and goes to Reg at the end.
  _totalTime += gameElapsed();
  _totalActualTime += VxG::elapsed;
  _levelExp += awardExp("time");
  if (isAlive(_player)) runnerStep();
  collisions();
  // Goals and their text stay quiet until the runner has failed once.
  if (_totalTries > 0) progression();
  if (_canEarnTrophies) trophyStep();
  // A waiting prestige is held back until the "trophies" goal has cleared _ignorePrestigeRequests
  // and the runner is alive.
  if (_pendingPrestige && !_ignorePrestigeRequests && _player->get_alive()) activatePrestige("pending");
  if (isAlive(_altPlayer)) altPlayerStep();
  if (_completionText) updateText(_completionText, runtime::formatInt(_completion) + "%");
  ghostStep();
  endStep();
  stareStep();
  if (VxG::keys->checkStatus(KEY_Q, vorn::input::VxInputState::JUST_PRESSED)) quit();
}

// Moves the run forward for a living player: collide with the level, turn speed into distance, and
// end the run when its random limit is passed. Until the end is unlocked it also wraps the runner
// around the screen and records on which side he left.
void PlayState::runnerStep() {
  VxG::collide(_level, _player);
  const double vx = _player->velocity->x;
  if (vx != 0) {
    // Distance is the share of top speed times GLOBAL_DIST_MULTIPLIER, so half speed earns half of
    // it per frame, in either direction.
    double d = std::abs(vx / _player->maxVelocity->x) * GLOBAL_DIST_MULTIPLIER;
    // The run's own distance is added before the star and the global multiplier apply. Bonuses
    // therefore raise the total without making the runner explode sooner.
    _thisDist += d;
    if (isAlive(_starSpriteThr)) d *= STAR_DISTANCE_MULTIPLIER;
    _totalDistance += _globalMultiplier * d;
    _levelExp += awardExp("distance", d);
    if (_thisDist > _thisRunDistLimit) explodePlayer();
  }
  if (!_endUnlocked) {
    const double x = _player->get_x();
    if (x > 160) {
      _player->set_x(0);
      // Leaving on the right is stored as '%' and on the left as '$'. Only the last eight exits
      // are kept; the " " goal compares exactly this string with SCREEN_EXIT_UNLOCK.
      _screenExitMemory = trimString(_screenExitMemory + "%", 8);
      updateText(_hudParadiddle, decoder(_screenExitMemory));
    } else if (x + _player->get_width() > 160) {
      _fakePlayer->set_facing(_player->get_facing());
      _fakePlayer->animation->set_frameIndex(_player->animation->get_frameIndex());
      if (!_fakePlayer->get_alive()) _fakePlayer->revive();
      _fakePlayer->set_x(x - 160 - 1);
    } else if (x < 0) {
      _player->set_x(160);
      _screenExitMemory = trimString(_screenExitMemory + "$", 8);
      updateText(_hudParadiddle, decoder(_screenExitMemory));
      if (_fakePlayer->get_alive()) _fakePlayer->kill();
    } else if (_fakePlayer->get_alive()) {
      _fakePlayer->kill();
    }
  }
  if (_fakePlayer->get_alive()) _fakePlayer->set_y(_player->get_y());
  if (!_starSpriteOne->get_alive() || !_starSpriteTwo->get_alive() || !_starSpriteThr->get_alive()) starStep();
}

// Collides the loose pieces and the runner with level and glass. The checks for life skip idle
// emitters and broken panes, so a shattered pane lets the runner through.
void PlayState::collisions() {
  const Ref<objects::Glass> panes[3] = {_glassOne, _glassTwo, _glassThree};
  if (_playerEmitter->get_alive()) {
    VxG::collide(_level, _playerEmitter);
    for (const auto& pane : panes)
      if (pane->get_alive()) VxG::collide(pane, _playerEmitter);
  }
  if (_levelUpEmitter->get_alive()) VxG::collide(_level, _levelUpEmitter);
  if (_coinEmitter->get_alive()) coinStep();
  for (const auto& pane : panes)
    if (pane->get_alive() && _player->get_alive()) VxG::collide(pane, _player);
  if (_glassEmitter->get_alive()) VxG::collide(_glassEmitter, _level);
  if (_altPlayerEmitter->get_alive()) VxG::collide(_level, _altPlayerEmitter);
  if (_altPlayer->get_alive()) VxG::collide(_level, _altPlayer);
}

// Shows the current goal and the totals, then tests that goal. At most one goal is passed per
// frame from here, so several met at once unlock on successive frames.
void PlayState::progression() {
  const std::string& type = _wickets[static_cast<std::size_t>(_wicketsProgress)][0];
  const std::string& target = _wickets[static_cast<std::size_t>(_wicketsProgress)][1];
  updateText(_hudNext, target + " " + type);
  // This brings in the first lock. After a goal the lock's emitter stays alive until the respawn
  // timer fires, which keeps the new lock from showing too early.
  if (!_lockSprite->get_alive() && !_lockEmitter->get_alive()) spawnLock(nullptr);
  displayLines();
  advanceWickets(currentWicketType(), currentWicketMax());
}

// Freezes a line at its maximum and returns true just the first time. The cap colour itself is the
// marker, so callers can trigger a prestige once although they ask every frame; giving the line
// another colour arms it again.
bool PlayState::capLine(const Ref<VxText>& text, const std::string& capped) {
  if (text->get_color() == COLOR_CAP) return false;
  text->set_color(COLOR_CAP);
  updateText(text, capped);
  return true;
}

// Shows one more total for each goal passed, by returning early when _wicketsProgress is too low:
// attempts at 0, distance from 1, time from 2, medals from 3, levels from 4 and money from 5.
// Besides showing text it drives medalStep() and levelUpStep(), so those don't run before their
// lines are reached.
void PlayState::displayLines() {
  using runtime::formatInt;
  const int32_t p = _wicketsProgress;
  if (_totalTries <= MAX_TRIES - 1)
    updateText(_hudTries, "Attempts: " + formatInt(_totalTries));
  else if (capLine(_hudTries, "Attempts: " + formatInt(MAX_TRIES)))
    activatePrestige("Attempts");
  if (p < 1) return;
  if (_totalDistance < MAX_DISTANCE)
    updateText(_hudDist, "Distance: " + formatInt(runtime::toInt(_totalDistance + 0.5)));
  else if (capLine(_hudDist, "Distance: " + formatInt(MAX_DISTANCE)))
    activatePrestige("Distance");
  if (p < 2) return;
  if (_totalTime < MAX_TIME)
    updateText(_hudTime, "Time: " + formatInt(runtime::toInt(_totalTime)));
  else if (capLine(_hudTime, "Time: " + formatInt(MAX_TIME)))
    activatePrestige("Time");
  if (p < 3) return;
  if (_totalMedals <= MAX_MEDALS - 1)
    updateText(_hudMedals, "Medals: " + formatInt(_totalMedals));
  else if (capLine(_hudMedals, "Medals: " + formatInt(MAX_MEDALS)))
    activatePrestige("Medals");
  medalStep();
  if (p < 4) return;
  if (_totalLevels <= MAX_LEVELS - 1) {
    updateText(_hudLevels, "Level " + formatInt(_totalLevels));
    const std::string max = formatInt(runtime::toInt(_maxExp));
    if (_levelExp < MAX_DISPLAYED_EXP)
      updateText(_hudExp, "EXP " + formatInt(runtime::toInt(_levelExp + 0.5)) + "/" + max);
    else
      updateText(_hudExp, "EXP >" + formatInt(MAX_DISPLAYED_EXP) + "/" + max);
    levelUpStep();
  } else if (capLine(_hudLevels, "Level " + formatInt(MAX_LEVELS))) {
    _hudExp->set_color(COLOR_CAP);
    updateText(_hudExp, "EXP MAX");
    // Experience is set to the bar's maximum so that the bar shows full at the last level.
    _levelExp = _maxExp;
    activatePrestige("Levels");
  }
  if (p < 5) return;
  if (_totalMoney <= MAX_MONEY - 1) {
    updateText(_hudMoney, formatInt(_totalMoney));
  } else if (_hudMoney->get_color() != COLOR_CAP) {
    _hudMoney->set_color(COLOR_CAP);
    updateText(_hudMoney, formatInt(MAX_MONEY));
    // Coins fall on while the quick-pickup trophy still needs them.
    if (!noTrophy(6)) _coinEmitter->kill();
    activatePrestige("Money");
  }
  // The icon moves left by 6 pixels per character to stay clear of the right-aligned figure: "255"
  // puts it at 149 - 18 = 131.
  _hudCoin->set_x(149 - 6 * static_cast<double>(_hudMoney->get_text().size()));
}

// Runs the second runner without the physics of the first: 3 pixels to the left per frame until
// his limit is passed, then he explodes, counts an attempt and comes back after a quarter of a
// second.
void PlayState::altPlayerStep() {
  const double px = _player->get_x();
  // His sounds grow with the player's nearness: silent up to x 184, half the global volume at 290
  // and all of it at 396, where he starts.
  _altFailVolume = px > 184 ? (px - 184) / 212 * VxG::sound->get_volume() : 0;
  _altPlayer->setWalkVolume(_altFailVolume);
  _altThisDistance += 3;
  _altDistance = runtime::wrapAdd(_altDistance, 3);
  _altPlayer->set_x(_altPlayer->get_x() - 3);
  if (!_altPlayer->walkSoundPlaying()) _altPlayer->playWalkSound();
  updateText(_altAttemptsText, "Attempts: " + runtime::formatInt(_altAttempts));
  updateText(_altDistanceText, "Distance: " + runtime::formatInt(_altDistance));
  // With a limit of 50 he explodes on the 17th step, when the distance reaches 51; limits from 46
  // to 54 give 16 to 19 steps.
  if (_altThisDistance <= _altDistLimit) return;
  _altPlayer->kill();
  _altPlayer->stopWalkSound();
  TmSound::setVolume("AltFail", _altFailVolume);
  TmSound::play("AltFail");
  // The burst takes his position before he is put back at the start; the other way round it would
  // appear at ALT_RUNNER_X.
  _altPlayerEmitter->x = _altPlayer->get_x();
  _altPlayerEmitter->y = _altPlayer->get_y();
  _altPlayerEmitter->start(true, 0.25);
  _altPlayerEmitter->update();
  _altPlayerEmitter->revive();
  _altPlayer->set_x(ALT_RUNNER_X);
  _altThisDistance = 0;
  _altAttempts = runtime::wrapAdd(_altAttempts, 1);
  _altDistLimit = VxRandom::int_(46, 54);
  VxG::camera->shake(_altFailVolume / 100, 0.25);
  _altPlayerRespawnTimer = make<VxTimer>(0.25, weakly(this, &PlayState::spawnAltPlayer));
}

void PlayState::spawnAltPlayer(const Ref<VxTimer>&) {
  _altPlayerEmitter->kill();
  _altPlayer->revive();
}

// Wakes the ghost when the runner touches the centres of both inner torches within one life,
// wearing armour type 0. Dying clears both touches, and _gotGhost lets it happen once per state.
// After that the ghost drifts across on its own, whether the runner lives or not.
void PlayState::ghostStep() {
  if (_player->get_alive()) {
    const double px = _player->get_x();
    if (px + _player->get_width() - 1 >= _rightTorch->get_x() + _rightTorch->get_width() * 0.5) _touchedRight = true;
    if (_leftTorch->get_x() + _leftTorch->get_width() * 0.5 >= px + 1) _touchedLeft = true;
  } else {
    _touchedLeft = _touchedRight = false;
  }
  if (_touchedLeft && _touchedRight && !_gotGhost && _player->get_armorType() == 0) {
    _ghost->revive();
    _gotGhost = true;
  }
  if (!_ghost->get_alive()) return;
  const double x = _ghost->get_x() + 1;
  _ghost->set_x(x);
  _ghost->set_y(std::sin(x * 0.125) * 3 + 52);
  // The ghost is faintest at the sides and strongest in the middle: alpha is 0 at x 0 and 160, and
  // 0.2 at x 80. It bobs 3 pixels around y 52.
  _ghost->set_alpha(0.2 - std::abs((x - 80) / 400));
  if (x > 164) _ghost->kill();
}

// Starts the ending when the runner passes x 288. _fading makes this happen once, as he stays
// beyond that point for many frames; endGame() follows when the ten-second fade is over.
void PlayState::endStep() {
  if (_player->get_x() <= 288 || _fading) return;
  _fading = true;
  std::weak_ptr<PlayState> weak = self<PlayState>();
  VxG::camera->fade(0xFF000000, 10.0, false, [weak] {
    if (auto state = weak.lock()) state->endGame();
  });
  const Ref<VxText> lines[4] = {_hudTries, _hudDist, _hudTime, _hudMedals};
  for (int32_t i = 0; i < 4; ++i) lines[i]->set_text(decoder(END_TEXTS[i]));
}

void PlayState::stareStep() {
  // The comparison is exact, so time counts only while the runner stands at x -12. Before the end
  // is unlocked runnerStep() sends him from below 0 to 160, so the spot can't be held earlier.
  // Time adds up over separate visits, as leaving doesn't reset it.
  if (_player->get_x() != -12) return;
  _stareTime += VxG::elapsed;
  // One picture is enough: a copy a frame would pile up without bound.
  if (_stareTime < 100 || _stareSprite) return;
  _stareSprite = atlasSprite(-82, 85, "q");
  add(_stareSprite);
}

void PlayState::quit() {
  TmSound::stop("Ambience");
  // The steps loop; left playing they would go on over the title screen.
  TmSound::stop("Walk");
  TmSound::stop("AltWalk");
  VxG::switchState(make<MenuState>());
}

// Tells whether a total has reached a goal's target. The " " goal ignores its target and compares
// the recorded exits instead. A type without a branch, such as "End?", is never met, and that is
// what stops progression() at the last entry.
bool PlayState::wicketMet(const std::string& type, double target, int32_t medals) const {
  if (type == "attempts") return _totalTries >= target;
  if (type == "distance") return _totalDistance >= target;
  if (type == "seconds") return _totalTime >= target;
  if (type == "medals") return medals >= target;
  if (type == "levels") return _totalLevels >= target;
  if (type == "coins") return _totalMoney >= target;
  if (type == "trophies") return _totalTrophies >= target;
  if (type == "zenith" || type == "zeniths") return _totalPrestiges >= target;
  if (type == " ") return _screenExitMemory == SCREEN_EXIT_UNLOCK;
  return false;
}

// Checks one goal and, if it is met, makes its change to the scene, moves to the next goal, bursts
// the lock and saves. Returns false without touching anything when the goal is not met.
bool PlayState::advanceWickets(const std::string& type, double target) {
  if (!wicketMet(type, target, _totalMedals)) return false;

  if (type == "distance") {
    if (!_loadedWicketTime) {
      auto& next = _wickets[static_cast<std::size_t>(_wicketsProgress) + 1][1];
      // The time goal is set relative to the time already played, about 20 seconds ahead: at 31.2
      // seconds the next target becomes "51". A target that came with the save is kept, and past
      // MAX_TIME the cap is used.
      next = _totalTime < MAX_TIME ? runtime::formatInt(runtime::floorInt(_totalTime + 20 + 0.5))
                                   : runtime::formatInt(MAX_TIME);
    }
  } else if (type == "seconds") {
    for (std::size_t i = 0; i < _triesMedals.size(); ++i) {
      _triesMedals[i]->revive();
      _distMedals[i]->revive();
      _timeMedals[i]->revive();
      _medalMedals[i]->revive();
    }
  } else if (type == "medals") {
    // The lock and goal text move up 20 here and another 10 at the "coins" goal. The lock goes
    // from y 32 to 12 to 2, which leaves room for the experience bar and then for the trophy row.
    _lockSprite->set_y(_lockSprite->get_y() - 20);
    _hudNext->set_y(_hudNext->get_y() - 20);
    // The experience needed is ten times the square of the level, so level 3 needs 90. The bar
    // gets its range before it is revived.
    _maxExp = runtime::wrapMul(runtime::wrapMul(_totalLevels, _totalLevels), 10);
    _levelRedBar->setRange(0, _maxExp);
    _levelBar->revive();
    _levelRedBar->revive();
  } else if (type == "levels") {
    spawnCoinEmitter(false);
    _hudCoin->revive();
  } else if (type == "coins") {
    for (const Ref<vorn::VxObject>& o : std::initializer_list<Ref<vorn::VxObject>>{_lockSprite, _hudNext, _hudMoney,
                                                                                  _hudCoin})
      o->set_y(o->get_y() - 10);
    updateText(_hudTrophies, "Trophies:");
    _canEarnTrophies = true;
    for (const auto& trophy : _trophyArray) trophy->revive();
  } else if (type == "trophies") {
    _ignorePrestigeRequests = false;
  } else if (type == " ") {
    // Opens the world beyond the first screen: the camera begins to follow the runner, the
    // ambience fades out, and _endUnlocked ends the wrapping at the screen's edges. The recorded
    // exits are cleared since they have done their work.
    auto camera = VxG::camera;
    camera->follow(_player);
    camera->deadzone->set(70, 50, 20, 30);
    auto ambience = TmSound::getSound("Ambience");
    vorn::tweens::VxTween::num(
        ambience->get_volume(), 0, 1.0, nullptr,
        vorn::tweens::VxTween::TweenFunction::bind(ambience, &vorn::system::VxSound::volumeTween));
    if (_fakePlayer->get_alive()) _fakePlayer->kill();
    _endUnlocked = true;
    _screenExitMemory.clear();
    _altLockSprite->revive();
    _altNextText->revive();
    _altPlayer->animation->play("run");
    _altPlayer->revive();
    _altAttemptsText->revive();
    _altDistanceText->revive();
    _hudNext->set_color(COLOR_CAP);
  }
  _wicketsProgress += 1;
  explodeLock();
  // Play goes on during the fade-in: a wicket beyond the loaded save's was earned.
  if (!_fadingIn || _wicketsProgress > _loadedWickets) saveGame();
  return true;
}

// Takes a timer so it can serve as a callback, but doesn't use it; progression() passes null to
// show the first lock.
void PlayState::spawnLock(const Ref<VxTimer>&) {
  _lockSprite->revive();
  if (_lockEmitter->get_alive()) _lockEmitter->kill();
  _hudNext->revive();
}

void PlayState::explodeLock() {
  _hudNext->kill();
  // The lock may have moved up in advanceWickets() just before this call, so the emitter takes its
  // height now and the burst appears at the new place.
  _lockEmitter->y = _lockSprite->get_y();
  _lockEmitter->revive();
  _lockEmitter->start(true, 2.0);
  _lockEmitter->update();
  if (!_fadingIn) {
    VxG::camera->shake(0.003, 0.5);
    TmSound::play("Boom_Lock");
  }
  if (_lockSprite->get_alive()) _lockSprite->kill();
  VxG::camera->flash();
  _lockRespawnTimer = make<VxTimer>(2.0, weakly(this, &PlayState::spawnLock));
}

// Starts a fresh run: start position, no leftover speed, a new random limit and a run distance of
// 0. Without clearing _thisDist the runner would explode again on his first moving frame.
void PlayState::spawnPlayer(const Ref<VxTimer>&) {
  _player->set_x(RUNNER_X);
  _player->set_y(RUNNER_Y);
  _player->velocity->set(0, 0);
  _player->revive();
  if (_playerEmitter->get_alive()) _playerEmitter->kill();
  _thisRunDistLimit = generateDistLimit();
  _thisDist = 0;
}

// Ends the run: breaks the glass if he is near it, bursts the runner, pays the failure experience,
// counts the attempts and sets the respawn. The check for life makes a second call in the same
// life harmless, so an attempt isn't counted twice.
void PlayState::explodePlayer() {
  if (!_player->get_alive()) return;
  if (_canEarnTrophies) alternationMeter();
  TmSound::getSound("Fail")->play(true);
  // The second pane breaks only when the end is unlocked and the runner's right edge is within 4
  // pixels of it or beyond. It stands at x 168, so an edge past 164 is enough.
  if (_player->get_x() + _player->get_width() > _glassTwo->get_x() - 4 && _glassTwo->get_alive() && _endUnlocked) {
    _glassTwo->kill();
    _glassEmitter->revive();
    _glassEmitter->start(true, 0, 100);
    _glassEmitter->update();
  }
  _player->stopWalkSound();
  if (_fakePlayer->get_alive()) _fakePlayer->kill();
  _playerEmitter->x = _player->get_x();
  _playerEmitter->y = _player->get_y();
  _playerEmitter->start(true, 0.25);
  _playerEmitter->update();
  _playerEmitter->revive();
  _player->kill();
  _levelExp += awardExp("fail");
  const double m = _globalMultiplier;
  if (_starSpriteTwo->get_alive()) {
    const int32_t tries = runtime::floorInt(m * STAR_TRIES_MULTIPLIER);
    _totalTries = runtime::wrapAdd(_totalTries, tries);
    // Counting starts at 1 because one failure award was already given above; five tries bring
    // five awards in all.
    for (int32_t i = 1; i < tries; ++i) _levelExp += awardExp("fail");
  } else {
    _totalTries = runtime::wrapAdd(_totalTries, runtime::floorInt(m));
  }
  VxG::camera->shake(0.01, 0.25);
  // This figure rises by one per explosion whatever the multipliers say, and endGame() hands it to
  // Reg.
  _totalActualTries = runtime::wrapAdd(_totalActualTries, 1);
  // The last respawn's timer, finished by now, starts again: no new timer per try.
  if (_playerRespawnTimer && _playerRespawnTimer->finished && _playerRespawnTimer->complete)
    _playerRespawnTimer->reset(0.25);
  else
    _playerRespawnTimer = make<VxTimer>(0.25, weakly(this, &PlayState::spawnPlayer));
}

// Switches between paused and running and returns the new state. update() stops right after its
// key check while _paused is set, so the totals and the steps stand still.
bool PlayState::pause() {
  if (_paused) {
    _pauseText->kill();
    _pauseDark->kill();
    TmSound::resume();
  } else {
    VxG::camera->shake(0, 1.0);
    _pauseText->revive();
    _pauseDark->revive();
    TmSound::pause();
  }
  _paused = !_paused;
  return _paused;
}

// Stops the sounds, stores the real time and tries in Reg, records the completion and moves on to
// the game over state.
void PlayState::endGame() {
  _player->stopWalkSound();
  _altPlayer->stopWalkSound();
  TmSound::stop("Ambience");
  // A paused step loop would come back at the next resume, and stopping only
  // what plays leaves a paused one behind.
  TmSound::stop("Walk");
  TmSound::stop("AltWalk");
  Reg::setGameCompleteTime(_totalActualTime);
  Reg::setTotalTries(_totalActualTries);
  const int32_t c = _completion;
  if (c <= 99)
    Reg::setLastCompletion(c);
  else if (c == 100)
    Reg::setLastCompletion(Reg::getLastCompletion() == 100 ? 101 : 100);
  else
    Reg::setLastCompletion(c + 1);
  // A finish at 0 percent is stored as 1, so it doesn't look the same as no finish at all.
  if (c == 0 && Reg::getLastCompletion() == 0) Reg::setLastCompletion(1);
  VxG::switchState(make<GameOverState>());
}

bool PlayState::toggleFading() {
  _fadingIn = !_fadingIn;
  return _fadingIn;
}

// Picks a particle's colour. With skin -1 the given colour is used, and -1 there means white; the
// 64-bit type keeps -1 distinct from 0xFFFFFFFF. Otherwise the index decides: of 80 particles the
// first 24 have fixed colours, the next 39 the armour's first shade, then 7 the second and 10 the
// third. A skin outside 0 to 2 gives 0 for the armour part, which also keeps the table lookup in
// range.
uint32_t PlayState::particleColour(int32_t i, int64_t colour, int32_t skin) {
  if (skin == -1) return colour == -1 ? 0xFFFFFFFFu : static_cast<uint32_t>(colour);
  if (i < 11) return 0xFFF6D978;
  if (i < 20) return 0xFF15222E;
  if (i < 22) return 0xFF000000;
  if (i < 24) return 0xFFFFFFFF;
  if (skin < 0 || skin > 2) return 0;
  const auto& shades = Player::ARMOR_COLORS[skin];
  return i < 63 ? shades[0] : i < 70 ? shades[1] : shades[2];
}

void PlayState::generateParticles(const Ref<VxEmitter>& emitter, int64_t colour, int32_t quantity, int32_t size,
                                  int32_t skin) {
  // One more than asked for is made, so a quantity of 79 gives indexes 0 to 79.
  const int32_t n = quantity + 1;
  for (int32_t i = 0; i < n; ++i) {
    auto particle = make<VxParticle>();
    particle->makeGraphic(size, size, particleColour(i, colour, skin));
    // Particles start dead and wait in the emitter until a burst uses them.
    particle->kill();
    emitter->add(particle);
  }
}

double PlayState::gameElapsed() { return VxG::elapsed * _timeMultiplier * _globalMultiplier; }

std::string PlayState::currentWicketType() { return _wickets[static_cast<std::size_t>(_wicketsProgress)][0]; }

double PlayState::currentWicketMax() { return wicketTarget(_wickets[static_cast<std::size_t>(_wicketsProgress)][1]); }

double PlayState::wicketTarget(const std::string& text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::numeric_limits<double>::quiet_NaN();
  return value;
}

// Turns recorded exits into letters: '$' becomes L, a space stays and anything else becomes R, so
// "%%$" reads "RRL".
std::string PlayState::decoder(const std::string& text) {
  std::string letters(text.size(), ' ');
  for (std::size_t i = 0; i < text.size(); ++i) letters[i] = text[i] == '$' ? 'L' : text[i] == ' ' ? ' ' : 'R';
  return letters;
}

// The limit lies between the base and the base plus the variance, drawn anew for each run so that
// the explosion can't be timed.
double PlayState::generateDistLimit() { return VxRandom::float_(_distanceBase, _distanceBase + _distanceVariance); }

// Keeps the end of the text, not its beginning: a ninth exit pushes out the oldest one. A negative
// length leaves the text as it is.
std::string PlayState::trimString(const std::string& text, int32_t length) {
  if (length >= 0 && text.size() > static_cast<std::size_t>(length)) return text.substr(text.size() - length);
  return text;
}

// Sets the text only if it differs and returns whether it did. The display asks every frame, so
// this spares set_text() calls that would change nothing.
bool PlayState::updateText(const Ref<VxText>& text, const std::string& value) {
  if (text->get_text() == value) return false;
  text->set_text(value);
  return true;
}

bool PlayState::updateText(const Ref<VxText>& text, int32_t value) { return updateText(text, runtime::formatInt(value)); }

// Lets go of what the state holds. The base destroy() runs first, while the fields still point to
// their objects. Afterwards _wickets is empty and the references are null, so update() must not
// run again until create() has rebuilt them.
void PlayState::destroy() {
  VxState::destroy();
  _bgTiles = nullptr;
  _level = nullptr;
  _player = _fakePlayer = _altPlayer = nullptr;
  _torchGroup = nullptr;
  _leftTorch = _rightTorch = nullptr;
  _glassOne = _glassTwo = _glassThree = nullptr;
  _ghost = _plant = _lockSprite = _starSpriteOne = _starSpriteTwo = _starSpriteThr = nullptr;
  _pauseDark = _levelUpToast = _trophyAwardBG = _prestigeToast = _altLockSprite = _stareSprite = nullptr;
  _tempTrophy = nullptr;
  _wickets.clear();
  _medalWickets.clear();
  _medalProgress.clear();
  _trophyArray.clear();
  _trophyStatus.clear();
  _lastDirection.clear();
  _coinCollectTimer.clear();
  _screenExitMemory.clear();
  _prestigeMemory.clear();
  _keyPressHistory.clear();
  _prestigedNames.clear();
  _completionText = _hudTries = _hudDist = _hudTime = _hudNext = _hudMedals = _hudLevels = _hudExp = _hudMoney =
      _hudTrophies = _hudParadiddle = _pauseText = _trophyText = _prestigeText = _altNextText = _altAttemptsText =
          _altDistanceText = nullptr;
  _saveTimer = _playerRespawnTimer = _lockRespawnTimer = _levelUpToastDedaTimer = _trophyToastTimer =
      _prestigeToastTimer = _altPlayerRespawnTimer = nullptr;
  _hud = nullptr;
  _hudMedalGroup = nullptr;
  _hudCoin = nullptr;
  _lockEmitter = _playerEmitter = _glassEmitter = _levelUpEmitter = _altPlayerEmitter = nullptr;
  _coinEmitter = nullptr;
  _levelBar = nullptr;
  _levelRedBar = nullptr;
  _triesMedals.clear();
  _distMedals.clear();
  _timeMedals.clear();
  _medalMedals.clear();
  _save = nullptr;
}

}  // namespace states
