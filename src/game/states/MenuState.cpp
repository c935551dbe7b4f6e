/*
 * Builds the title screen in create, then lets timers, camera fades and update carry it forward.
 * When the credits are shown, control runs as a chain: first timer, devFade, removeDev, second
 * timer, creditFade, removeCredit. Both remove methods end in tweenIn, and the last such call sets
 * _ready, without which update does nothing of its own. From then on update records presses, drops
 * the words through fall and hands the buttons to acceptInput. onStart begins the closing fade,
 * and onFaded, run at its end, decides from _resetHoldTime whether play begins or the save is
 * cleared.
 */
#include "game/states/MenuState.h"

#include <cmath>

#include "game/Reg.h"
#include "game/control/TmImage.h"
#include "game/control/TmInput.h"
#include "game/control/TmSound.h"
#include "game/objects/SaveIcon.h"
#include "game/objects/SimpleBar.h"
#include "game/objects/Torch.h"
#include "game/objects/TilesBG.h"
#include "game/objects/TilesFG.h"
#include "game/states/PlayState.h"
#include "runtime/Dynamic.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/VxSprite.h"
#include "vorn/effects/particles/VxParticle.h"
#include "vorn/effects/particles/VxTypedEmitter.h"
#include "vorn/system/VxSound.h"
#include "vorn/system/frontEnds/SoundFrontEnd.h"
#include "vorn/text/VxText.h"
#include "vorn/tile/VxTileblock.h"
#include "vorn/util/VxTimer.h"
#include "vorn/util/helpers/RangeBounds.h"
#include "vorn/util/helpers/VxPointRangeBounds.h"

namespace states {

using control::TmInput;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using vorn::VxG;
using vorn::VxSprite;
using vorn::effects::particles::VxParticle;
using vorn::text::VxText;
using vorn::util::VxTimer;

namespace {

constexpr uint32_t BLACK = 0xFF000000;
constexpr uint32_t CREDIT_RED = 0xE5240F;
constexpr const char* MAKER_HANDLE = "@zorvgames";
constexpr const char* ENGINE_ADDRESS = "vorn.example";

Ref<VxSprite> atlasSprite(double x, double y, const std::string& frame) {
  return make<VxSprite>(x, y, Dynamic(control::TmImage::image(frame)));
}

// The field is 160 wide, like the camera, so at x 0 "center" centres on the screen. A null
// alignment keeps the one VxText starts with.
Ref<VxText> text(double x, double y, const std::string& content, const char* alignment = nullptr) {
  auto t = make<VxText>(x, y, 160, content);
  if (alignment) t->set_alignment(std::string(alignment));
  return t;
}

Ref<VxSprite> blackScreen(int32_t height) {
  auto s = make<VxSprite>(0, 0);
  s->makeGraphic(160, height, BLACK);
  return s;
}

// A line of dust along the lower edge of a landed word.
Ref<MenuState::Emitter> dust(double y, int32_t size) {
  // Spans x 26 to 135. The y that create passes is one pixel above the tiles: 45 for the ledge at
  // 46, 91 for the ground at 92.
  auto e = make<MenuState::Emitter>(26, y, size);
  e->width = 109;
  e->height = 1;
  e->acceleration->set(0, 8);
  e->velocity->set(-5, -5, 5, -1);
  e->alpha->set(1, 1, 0, 0);
  for (int32_t i = 0; i < size; ++i) {
    auto p = make<VxParticle>();
    p->makeGraphic(2, 2, 0xFFAC8456);
    p->set_alive(false);
    e->add(p);
  }
  return e;
}

// A word one step further down; at its ledge it lands with a boom and dust.
bool fall(MenuState& state, VxSprite& word, double ledge, MenuState::Emitter& emitter) {
  if (word.get_y() >= ledge) return false;
  // The last step is cut short so that the word rests exactly on the ledge. From -46 the first
  // word reaches 0 in 23 calls and lands on 2 in the 24th; the second reaches 46, where a full
  // step would overshoot 47. After that the test above returns false, so boom and dust come once
  // per word.
  if (word.get_y() + 2 >= ledge) {
    word.set_y(ledge);
    state.makeBoom();
    emitter.start(true, 0, 25);
  } else {
    word.set_y(word.get_y() + 2);
  }
  return true;
}

// The state owns its timers, so their callbacks hold it weakly.
VxTimer::Complete weakly(MenuState* state, void (MenuState::*method)(const Ref<VxTimer>&)) {
  std::weak_ptr<MenuState> weak = state->self<MenuState>();
  return [weak, method](const Ref<VxTimer>& timer) {
    // If the state is gone the lock is empty and the tick does nothing; otherwise s keeps the
    // state alive during the call.
    if (auto s = weak.lock()) ((*s).*method)(timer);
  };
}

}  // namespace

// Each entry is x, y, as create reads them. The four entries match the 4 given to _torchGroup, so
// change both together.
std::vector<std::vector<int32_t>> MenuState::TORCH_POS() { return {{8, 30}, {8, 76}, {144, 30}, {144, 76}}; }

std::vector<int32_t> MenuState::TOP_FG() { return std::vector<int32_t>(20, 10); }

std::vector<int32_t> MenuState::BOT_FG() {
  // 20 cells of 10 and 60 of 15 make 80, the 20 by 4 that create passes to TilesFG.
  std::vector<int32_t> cells(20, 10);
  cells.insert(cells.end(), 60, 15);
  return cells;
}

void MenuState::create() {
  VxState::create();
  VxG::camera->bgColor = BLACK;
  VxG::camera->set_width(160);
  VxG::camera->set_height(120);
  VxG::camera->setScrollBoundsRect(0, 0, 160, 120, true);
  // First, so that the buttons are sampled before anything reads them.
  add(make<TmInput>());

  _inputMem = "";
  _resetHoldTime = 1e-14;

  const Reg::SaveMap saved = Reg::loadGame();
  if (auto it = saved.find("completion"); it != saved.end()) _completion = Reg::parseInt(it->second.value_or(""));

  _bg = make<Group>();
  _bg->add(make<objects::TilesBG>(0, 0, 160, 120, false));
  auto gradient = make<vorn::tile::VxTileblock>(0, 0, 160, 94);
  gradient->loadTiles(Dynamic(control::TmImage::image("grad")), 1, 47, 0);
  _bg->add(gradient);
  auto ledge = make<objects::TilesFG>(20, 1, false, TOP_FG(), false);
  ledge->set_y(46);
  _bg->add(ledge);
  auto ground = make<objects::TilesFG>(20, 4, false, BOT_FG(), false);
  ground->set_y(92);
  _bg->add(ground);

  _torchGroup = make<Group>(4);
  for (const auto& position : TORCH_POS()) {
    auto torch = make<objects::Torch>(position[0], position[1]);
    if (_completion > Reg::MAX_PERCENTAGE * 0.5) torch->blueFlames();
    _torchGroup->add(torch);
  }

  _wordTarro = atlasSprite(26, -46, "tarro");
  _wordDeda = atlasSprite(26, -46, "deda");
  _emitterTarro = dust(45, 50);
  _emitterDeda = dust(91, 25);

  _startGame = text(0, 102, MSG_DEFAULT, "center");
  _startGame->set_color(0xFFE5240F);
  _ver = text(1, -2, VERSION_ID, "right");
  _ver->set_alpha(0.3);

  // Later additions lie over earlier ones, so this order is the drawing order. The credit pages
  // are added after all of these and cover them.
  add(_bg);
  add(_torchGroup);
  add(_wordTarro);
  add(_emitterTarro);
  add(_wordDeda);
  add(_emitterDeda);
  add(_startGame);
  add(_ver);

  if (saved.count("tries") || saved.count("completion")) {
    _save = make<objects::SaveIcon>(1, 1);
    add(_save);
    // The bar gets this state and the field's name as a string, so a renamed field must be changed
    // here and in staticClass too.
    _resetBar = make<objects::SimpleBar>(0, VxG::height - 6, VxG::width, 1, 0xFFF49F17, self<MenuState>(),
                                         "_resetHoldTime", 0, RESET_HOLD_MAX);
    add(_resetBar);
    if (auto it = saved.find("totaltries"); it != saved.end())
      Reg::setTotalTries(Reg::parseInt(it->second.value_or("")));
    if (auto it = saved.find("totaltime"); it != saved.end())
      Reg::setGameCompleteTime(Reg::parseFloat(it->second.value_or("")));
    // 100 and above gives cotton, 1 to 99 gold; at 0 the words keep the atlas's blue.
    const char* palette = _completion >= 100 ? "cotton" : _completion >= 1 ? "gold" : nullptr;
    if (palette) {
      swap(_wordTarro, palette);
      swap(_wordDeda, palette);
    }
  }

  if (Reg::firstLoad)
    buildCredits();
  else
    _ready = true;

  auto music = control::TmSound::getSound("Title");
  music->set_volume(VxG::sound->get_volume());
  music->play(true);

  tweenIn();
}

void MenuState::buildCredits() {
  _devGroup = make<Group>();
  _devGroup->add(blackScreen(120));
  auto by = text(0, 21, "A game by:", "center");
  by->set_color(CREDIT_RED);
  _devGroup->add(by);
  auto logo = atlasSprite(0, 0, "zorv");
  // Rounds half up to a whole pixel: 29.5 becomes 30.
  logo->set_x(std::floor((160 - logo->get_width()) / 2 + 0.5));
  logo->set_y(by->get_y() + by->get_height());
  _devGroup->add(logo);
  auto icon = atlasSprite(39, logo->get_y() + logo->get_height() + 4, "twit");
  _devGroup->add(icon);
  auto handle = text(icon->get_x() + 16, icon->get_y() + 1, MAKER_HANDLE);
  handle->set_color(CREDIT_RED);
  _devGroup->add(handle);

  _creditGroup = make<Group>();
  _creditGroup->add(blackScreen(VxG::height));
  auto powered = text(0, 0, "Powered by:", "center");
  _creditGroup->add(powered);
  auto engine = atlasSprite(10, 0, "vorn");
  engine->set_y((VxG::height - engine->get_height()) / 2);
  _creditGroup->add(engine);
  powered->set_y(engine->get_y() - 16);
  auto brand = make<VxText>(engine->get_x() + engine->get_width() + 7, engine->get_y() + 5, 160, "Vorn", 16);
  _creditGroup->add(brand);
  auto address = text(0, engine->get_y() + engine->get_height() + 3, ENGINE_ADDRESS, "center");
  address->set_color(0xFF8888AA);
  _creditGroup->add(address);

  // The first page lies over the second.
  add(_creditGroup);
  add(_devGroup);
  // Starts the chain that ends in _ready. Two cards of 1.55 s and two fades of 0.25 s hold the
  // prompt back for about 3.6 s.
  _devTimer = make<VxTimer>(CARD_TIME, weakly(this, &MenuState::devFade));
}

void MenuState::update() {
  VxState::update();
  if (!_ready) return;

  // Recorded before the _fadingOut test below, so presses made during the closing fade still count
  // towards the sequence onFaded compares.
  if (TmInput::leftJustPressed) _inputMem += "@";
  if (TmInput::rightJustPressed) _inputMem += "&";

  // fall returns true even on the landing step, so the second word starts to move one update after
  // the first has landed.
  if (!fall(*this, *_wordTarro, 2, *_emitterTarro)) fall(*this, *_wordDeda, 47, *_emitterDeda);

  // Buttons count as soon as the first word rests, while the second may still be falling.
  if (_wordTarro->get_y() >= 2 && !_fadingOut) acceptInput();
}

void MenuState::acceptInput() {
  const bool left = TmInput::leftPressed;
  const bool right = TmInput::rightPressed;
  const bool released = TmInput::leftJustReleased || TmInput::rightJustReleased;
  // With nothing saved there is nothing to erase, so any release starts the game.
  if (!_resetBar) {
    if (released) onStart();
    return;
  }

  // The tests below read this copy, not next, so the prompt moves at most one step per update and
  // at most one of them calls onStart.
  const std::string current = _startGame->get_text();
  std::string next = current;
  if (left && right) {
    if (_resetHoldTime < RESET_HOLD_MAX) {
      // Nothing here lowers the sum on release. After 4 s of holding, letting one button go and
      // pressing it again goes on from 4 s.
      _resetHoldTime += VxG::elapsed;
      next = MSG_FILL;
    } else {
      next = MSG_RELEASE_TO_ERASE;
    }
  }
  if (current == MSG_DEFAULT && released) onStart();
  // Letting go of even one button leaves the filling step; the next step then waits until both are
  // up. A hold of 4 s leads to starting, a full 10 s to erasing.
  if (current == MSG_FILL && !(left && right))
    next = _resetHoldTime < RESET_HOLD_MAX ? MSG_RELEASE_TO_START : MSG_RELEASE_TO_ERASE;
  if (current == MSG_RELEASE_TO_START && !left && !right) onStart();
  if (current == MSG_RELEASE_TO_ERASE && !left && !right) {
    // Only the fade begins here; the save is cleared in onFaded, which checks _resetHoldTime
    // again.
    onStart();
    next = MSG_ERASING;
  }
  if (next != _startGame->get_text()) _startGame->set_text(next);
}

void MenuState::devFade(const Ref<VxTimer>&) {
  VxG::camera->fade(BLACK, FADE_TIME, false, vorn::VxCamera::Complete::bind(this, &MenuState::removeDev), true);
}

void MenuState::removeDev() {
  remove(_devGroup, true);
  _devGroup->kill();
  _vornTimer = make<VxTimer>(CARD_TIME, weakly(this, &MenuState::creditFade));
  // Set once the first page is done, so a later menu skips the credits and is ready straight from
  // create.
  Reg::firstLoad = false;
  tweenIn();
}

void MenuState::creditFade(const Ref<VxTimer>&) {
  VxG::camera->fade(BLACK, FADE_TIME, false, vorn::VxCamera::Complete::bind(this, &MenuState::removeCredit), true);
}

void MenuState::removeCredit() {
  remove(_creditGroup);
  // Must come before tweenIn, which takes the dead group as the sign that the credits are over.
  _creditGroup->kill();
  tweenIn();
}

void MenuState::tweenIn() {
  VxG::camera->stopFX();
  VxG::camera->fade(BLACK, FADE_TIME, true);
  // False when create or removeDev calls, as the second page is then still alive. Without credits
  // the group is null and create sets _ready itself.
  if (_creditGroup && !_creditGroup->get_alive()) _ready = true;
}

void MenuState::onStart() {
  VxG::camera->fade(BLACK, FADE_OUT_TIME, false, vorn::VxCamera::Complete::bind(this, &MenuState::onFaded), true);
  control::TmSound::fade("Title", FADE_OUT_TIME);
  // Stops update from calling acceptInput, so a further release cannot start a second fade.
  _fadingOut = true;
}

void MenuState::onFaded() {
  // The whole string must match, so one press too many fails it. The saved entries are copied
  // first, so the stars join the progress instead of replacing it.
  if (_inputMem == INPUT_MEMORY && _completion >= 101) {
    auto map = make<runtime::Record>();
    for (const auto& [key, value] : Reg::loadGame()) map->set(key, value ? Dynamic(*value) : Dynamic());
    for (const char* star : {"star1", "star2", "star3"}) map->set(star, Dynamic(std::string("true")));
    // PlayState::applySave returns at once without "tries", and the stars would then not be read.
    if (!map->has("tries")) map->set("tries", Dynamic(std::string("1")));
    Reg::saveGame(*map);
  }
  if (!_resetBar || _resetHoldTime < RESET_HOLD_MAX) {
    VxG::switchState(make<PlayState>());
    return;
  }
  Reg::clearSave();
  Reg::clearData();
  VxG::switchState(make<MenuState>());
}

void MenuState::makeBoom() {
  control::TmSound::getSound("Boom")->play(true);
  VxG::camera->shake(0.01, 0.2);
}

void MenuState::swap(const Ref<VxSprite>& sprite, const std::string& name) {
  using Palette = std::vector<uint32_t>;
  const Palette blue = {COL_BLU_1, COL_BLU_2, COL_BLU_3, COL_BLU_4};
  const Palette gold = {COL_GLD_1, COL_GLD_2, COL_GLD_3, COL_GLD_4};
  const Palette cotton = {COL_COT_1, COL_COT_2, COL_COT_3, COL_COT_4};
  const std::vector<std::pair<std::string, const Palette*>> palettes = {
      {"blue", &blue}, {"gold", &gold}, {"cotton", &cotton}};
  const Palette* target = nullptr;
  for (const auto& entry : palettes)
    if (entry.first == name) target = entry.second;
  if (!target) return;
  for (const auto& entry : palettes) {
    if (entry.second == target) continue;
    // Colours pair by index, for example 0xFFAFC8DD becomes 0xFFFFFF00 for gold. The twelve
    // colours all differ, so a pixel already recoloured is not matched again by the next palette.
    for (std::size_t i = 0; i < target->size(); ++i) sprite->replaceColor((*entry.second)[i], (*target)[i]);
  }
}

}  // namespace states
