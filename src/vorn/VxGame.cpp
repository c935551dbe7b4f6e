/*
 * Drives the game from the stage's events. init prepares the timing and waits for the object to be
 * put on a stage; create then sets up the stage, makes the first state and subscribes to the
 * frame, resize and focus events. From there onEnterFrame turns elapsed milliseconds into calls of
 * step, each of which runs a pending reset and then update, and finishes with one draw. A state
 * change is only a difference between _requestedState and _state, which update resolves through
 * switchState before any game logic runs. Losing focus stops the steps while VxG::autoPause is on.
 */
#include "vorn/VxGame.h"

#include <string>

#include "platform/Lib.h"
#include "platform/display/Stage.h"
#include "platform/display/StageAlign.h"
#include "platform/display/StageScaleMode.h"
#include "runtime/Callback.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/VxState.h"
#include "vorn/system/layer/TileSheetExt.h"
#include "vorn/system/VxSplash.h"
#include "vorn/system/frontEnds/BitmapFrontEnd.h"
#include "vorn/system/frontEnds/CameraFrontEnd.h"
#include "vorn/system/frontEnds/InputFrontEnd.h"
#include "vorn/system/frontEnds/PluginFrontEnd.h"
#include "vorn/system/frontEnds/SignalFrontEnd.h"
#include "vorn/system/frontEnds/SoundFrontEnd.h"
#include "vorn/system/frontEnds/VCRFrontEnd.h"
#include "vorn/system/scaleModes/BaseScaleMode.h"
#include "vorn/system/ui/VxSoundTray.h"
#include "vorn/text/pxText/PxBitmapFont.h"

namespace vorn {

using platform::events::Listener;
using runtime::make;
using runtime::Ref;

namespace {

// Makes a fresh state from its class. A class that yields something other than a VxState, or
// nothing, raises here instead of leaving a null state for update to dereference.
Ref<VxState> newState(const runtime::ClassInfo* cls) {
  Ref<VxState> state = std::dynamic_pointer_cast<VxState>(cls->createInstance());
  if (!state) throw runtime::Error("Invalid Cast");
  return state;
}

}  // namespace

// Kept apart from construction because shared_from_this works only once a shared pointer owns the
// object.
void VxGame::init(int32_t gameWidth, int32_t gameHeight, const runtime::ClassInfo* initialState, double zoom,
                  int32_t updateFramerate, int32_t drawFramerate, bool skipSplash, bool startFullscreen) {
  platform::display::Sprite::init();
  _startFullscreen = startFullscreen;
  _inputContainer = make<platform::display::Sprite>();
  VxG::init(std::static_pointer_cast<VxGame>(shared_from_this()), gameWidth, gameHeight, zoom);
  // The draw rate's cap depends on the step, so the update rate goes first.
  VxG::set_updateFramerate(updateFramerate);
  VxG::set_drawFramerate(drawFramerate);
  // Starts one full step ahead. The frame loop runs while the accumulator exceeds the step, so
  // with a 16 ms step a first frame of 5 ms gives 21 and already runs one step, leaving 5.
  _accumulator = _stepMS;
  _skipSplash = skipSplash;
  _initialState = initialState ? initialState : &VxState::staticClass();
  _customSoundTray = &system::ui::VxSoundTray::staticClass();
  // Held weakly: a game never put on a stage must not keep itself alive.
  std::weak_ptr<VxGame> weak = std::static_pointer_cast<VxGame>(shared_from_this());
  _createListener = Listener([weak](const Event& event) {
    if (Ref<VxGame> game = weak.lock()) game->create(event);
  });
  addEventListener(platform::events::Event::ADDED_TO_STAGE, _createListener);
}

void VxGame::checkSwfVersion() {
  std::string message = std::string("[f]") + " only supported in Flash Player version " + "[v]" +
                        " or higher. " + "Define " + "[c]" +
                        " to disable the feature, or set the project setting SWF_VERSION to \"[v]\".";
  auto replaceAll = [&message](const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contained its own marker
    // could not loop forever. The loop is needed because \"[v]\" occurs twice.
    for (std::size_t at = message.find(from); at != std::string::npos; at = message.find(from, at + to.size()))
      message.replace(at, from.size(), to);
  };
  replaceAll("[f]", "Middle and right mouse button events are");
  replaceAll("[v]", "11.2");
  replaceAll("[c]", "VX_NO_MOUSE_ADVANCED");
  throw runtime::Error(message);
}

// Without a stage this returns with the listener still attached, so a later event can try again.
// Once past that check the listener is removed, which keeps a second ADDED_TO_STAGE from setting
// everything up twice.
void VxGame::create(const Event&) {
  Ref<platform::display::Stage> stage = get_stage();
  if (!stage) return;
  removeEventListener(platform::events::Event::ADDED_TO_STAGE, _createListener);
  _total = platform::Lib::getTimer();
  VxG::set_fullscreen(_startFullscreen);
  stage->set_scaleMode(platform::display::StageScaleMode::NO_SCALE);
  stage->set_align(platform::display::StageAlign::TOP_LEFT);
  stage->set_frameRate(VxG::get_drawFramerate());
  addChild(_inputContainer);
  if (_customSoundTray) {
    soundTray = std::dynamic_pointer_cast<system::ui::VxSoundTray>(_customSoundTray->createInstance());
    if (!soundTray) throw runtime::Error("Invalid Cast");
  } else {
    soundTray = make<system::ui::VxSoundTray>();
  }
  addChild(soundTray);
  stage->addEventListener("focusOut", Listener::bind(this, &VxGame::onFocusLost));
  stage->addEventListener("focusIn", Listener::bind(this, &VxGame::onFocus));
  // resetGame only chooses _requestedState; switchState makes it current. Both must run before the
  // frame listener is attached below, because update and draw use _state without a null check.
  resetGame();
  switchState();
  stage->addEventListener(platform::events::Event::ENTER_FRAME, Listener::bind(this, &VxGame::onEnterFrame));
  stage->addEventListener(platform::events::Event::RESIZE, Listener::bind(this, &VxGame::onResize));
  Ref<platform::display::Stage> root = platform::Lib::current()->get_stage();
  // Applies the stage's present size once, without waiting for a resize event.
  resizeGame(root->get_stageWidth(), root->get_stageHeight());
}

void VxGame::onFocus(const Event&) {
  // Swallow the first focus-in only while focus was never lost: a window that
  // starts unfocused must resume on the user's first real focus-in.
  if (!_onFocusFiredOnce && !_lostFocus) {
    _onFocusFiredOnce = true;
    return;
  }
  _onFocusFiredOnce = true;
  _lostFocus = false;
  VxG::signals->focusGained->dispatch();
  if (VxG::autoPause) {
    if (Ref<platform::display::Stage> stage = get_stage()) stage->set_frameRate(VxG::get_drawFramerate());
    VxG::sound->onFocus();
    const auto& managers = VxG::inputs->list;
    for (std::size_t i = 0; i < managers.size(); ++i) managers[i]->onFocus();
  } else if (_state) {
    _state->onFocus();
  }
}

// The flag is set whatever autoPause says, but onEnterFrame stops for it only under autoPause.
// With autoPause off the game keeps running and the state itself is told.
void VxGame::onFocusLost(const Event&) {
  _lostFocus = true;
  VxG::signals->focusLost->dispatch();
  if (VxG::autoPause) {
    if (Ref<platform::display::Stage> stage = get_stage()) stage->set_frameRate(focusLostFramerate);
    VxG::sound->onFocusLost();
    const auto& managers = VxG::inputs->list;
    for (std::size_t i = 0; i < managers.size(); ++i) managers[i]->onFocusLost();
  } else if (_state) {
    _state->onFocusLost();
  }
}

// The state and the signal's listeners get the raw stage size, and they run before the scale mode
// has measured it.
void VxGame::onResize(const Event&) {
  Ref<platform::display::Stage> root = platform::Lib::current()->get_stage();
  int32_t width = root->get_stageWidth();
  int32_t height = root->get_stageHeight();
  VxG::bitmap->onContext();
  if (_state) _state->onResize(width, height);
  VxG::signals->gameResized->dispatch(width, height);
  resizeGame(width, height);
}

void VxGame::resizeGame(int32_t width, int32_t height) {
  VxG::get_scaleMode()->onMeasure(width, height);
  if (soundTray) soundTray->screenCenter();
  // Cancels the game's own scale for the container: at a game scale of 2 it gets 0.5, so its
  // contents appear at a net scale of 1.
  _inputContainer->set_scaleX(1 / get_scaleX());
  _inputContainer->set_scaleY(1 / get_scaleY());
}

void VxGame::onEnterFrame(const Event&) {
  ticks = platform::Lib::getTimer();
  // Measured before the early returns below, so time spent unfocused or paused is dropped and does
  // not arrive as one huge frame on resuming.
  _elapsedMS = ticks - _total;
  _total = ticks;
  if (soundTray && soundTray->active) soundTray->update(_elapsedMS);
  if (_lostFocus && VxG::autoPause) return;
  if (VxG::vcr->paused) {
    if (VxG::vcr->stepRequested)
      VxG::vcr->stepRequested = false;
    else if (_state == _requestedState)
      return;  // a pending switch is never held up by the pause
  }
  if (VxG::fixedTimestep) {
    _accumulator += _elapsedMS;
    // Caps the backlog, so a long stall can't demand an unbounded run of catch-up steps.
    if (_accumulator > _maxAccumulation) _accumulator = _maxAccumulation;
    // With a 16 ms step, 5 ms left over and a 30 ms frame, the accumulator goes 35, 19, 3: two
    // steps run and 3 ms wait for the next frame. Exactly 16 is left waiting too.
    while (_accumulator > _stepMS) {
      step();
      _accumulator -= _stepMS;
    }
  } else {
    step();
  }
  draw();
}

void VxGame::step() {
  if (_resetGame) {
    resetGame();
    _resetGame = false;
  }
  update();
}

void VxGame::update() {
  // The current state's flags gate the whole step, the switch on the next line included.
  if (!_state->get_active() || !_state->get_exists()) return;
  // Switching at the head of a step means a state that asks for its successor during its own
  // update finishes that update before it is destroyed.
  if (_state != _requestedState) switchState();
  VxG::signals->preUpdate->dispatch();
  if (VxG::fixedTimestep) {
    VxG::elapsed = VxG::timeScale * _stepSeconds;
  } else {
    VxG::elapsed = VxG::timeScale * (_elapsedMS / 1000.0);
    // The cap is scaled like the time itself. With maxElapsed 0.1 and timeScale 2, a 250 ms frame
    // gives 0.5 and is cut to 0.2.
    if (VxG::elapsed > VxG::timeScale * VxG::maxElapsed) VxG::elapsed = VxG::timeScale * VxG::maxElapsed;
  }
  updateInput();
  VxG::sound->update();
  const auto& plugins = VxG::plugins->list;
  for (std::size_t i = 0; i < plugins.size(); ++i) {
    // Holding its own reference keeps the plugin alive even if its update removes it from the
    // list.
    Ref<VxBasic> plugin = plugins[i];
    if (plugin->get_exists() && plugin->get_active()) plugin->update();
  }
  _state->tryUpdate();
  // Cameras follow the state, so they see the positions objects reached in this step.
  VxG::cameras->update();
  VxG::signals->postUpdate->dispatch();
}

void VxGame::updateInput() {
  const auto& managers = VxG::inputs->list;
  for (std::size_t i = 0; i < managers.size(); ++i) managers[i]->update();
}

void VxGame::draw() {
  if (!_state->get_visible() || !_state->get_exists()) return;
  VxG::signals->preDraw->dispatch();
  // Zeroed for each drawn frame, so the count never runs on from earlier frames.
  system::layer::TileSheetExt::DRAWCALLS = 0;
  VxG::cameras->lock();
  const auto& plugins = VxG::plugins->list;
  for (std::size_t i = 0; i < plugins.size(); ++i) {
    Ref<VxBasic> plugin = plugins[i];
    if (plugin->get_exists() && plugin->get_visible()) plugin->draw();
  }
  _state->draw();
  VxG::cameras->render();
  VxG::cameras->unlock();
  VxG::signals->postDraw->dispatch();
}

// Chooses the next state without entering it. On a first reset with the splash wanted, the initial
// class is parked in VxSplash::nextState, the splash is requested and _skipSplash is set. A later
// reset then takes the first branch and requests the initial state. _gameJustStarted is raised
// only when no splash is involved.
void VxGame::resetGame() {
  VxG::signals->gameReset->dispatch();
  if (_skipSplash || system::VxSplash::nextState) {
    _requestedState = newState(_initialState);
    if (!system::VxSplash::nextState) _gameJustStarted = true;
  } else {
    system::VxSplash::nextState = _initialState;
    _requestedState = make<system::VxSplash>();
    _skipSplash = true;
  }
  VxG::reset();
}

// Shared caches and front ends are cleared while the old state still exists, and stateSwitched is
// dispatched with _state still pointing at it. On the first call there is no old state.
void VxGame::switchState() {
  text::pxText::PxBitmapFont::clearStorage();
  VxG::bitmap->clearCache();
  VxG::cameras->reset();
  VxG::inputs->reset();
  VxG::sound->destroy(false);
  VxG::signals->stateSwitched->dispatch();
  if (_state) _state->destroy();
  // Assigned before create runs, so create finds the new state in _state. If create requests
  // another state, the two pointers differ again and the next update switches.
  _state = _requestedState;
  _state->create();
  if (_gameJustStarted) gameStart();
}

void VxGame::gameStart() {
  VxG::signals->gameStarted->dispatch();
  _gameJustStarted = false;
}

}  // namespace vorn
