/*
 * Holds the game-wide settings and services in static variables and passes requests on to the
 * game, the stage and the collision code. staticInit comes first and makes the services that need
 * no game; init then stores the game and makes the rest, and reset restores timing and world
 * settings. State and restart requests are only noted on the game object, which acts on them
 * later. Functions that reach through game need init to have run.
 */
#include "vorn/VxG.h"

#include <cmath>
#include <regex>

#include "platform/Lib.h"
#include "platform/display/Stage.h"
#include "platform/utils/URLRequest.h"
#include "platform/utils/getURL.h"
#include "runtime/Error.h"
#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/VxCamera.h"
#include "vorn/VxGame.h"
#include "vorn/VxObject.h"
#include "vorn/VxSprite.h"
#include "vorn/VxState.h"
#include "vorn/input/gamepad/VxGamepadManager.h"
#include "vorn/input/keyboard/VxKeyboard.h"
#include "vorn/math/VxRandom.h"
#include "vorn/math/VxRect.h"
#include "vorn/system/VxAssets.h"
#include "vorn/system/VxQuadTree.h"
#include "vorn/system/VxVersion.h"
#include "vorn/system/frontEnds/BitmapFrontEnd.h"
#include "vorn/system/frontEnds/BitmapLogFrontEnd.h"
#include "vorn/system/frontEnds/CameraFrontEnd.h"
#include "vorn/system/frontEnds/ConsoleFrontEnd.h"
#include "vorn/system/frontEnds/DebuggerFrontEnd.h"
#include "vorn/system/frontEnds/InputFrontEnd.h"
#include "vorn/system/frontEnds/LogFrontEnd.h"
#include "vorn/system/frontEnds/PluginFrontEnd.h"
#include "vorn/system/frontEnds/SignalFrontEnd.h"
#include "vorn/system/frontEnds/SoundFrontEnd.h"
#include "vorn/system/frontEnds/VCRFrontEnd.h"
#include "vorn/system/frontEnds/WatchFrontEnd.h"
#include "vorn/system/scaleModes/RatioScaleMode.h"
#include "vorn/text/pxText/PxBitmapFont.h"
#include "vorn/util/VxCollision.h"
#include "vorn/util/VxSave.h"

namespace vorn {

using runtime::make;
using runtime::Ref;
using namespace system::frontEnds;

void VxG::staticInit() {
  staticClass();
  autoPause = true;
  fixedTimestep = true;
  timeScale = 1;
  worldDivisions = 6;
  // The members set to null here stay so until init, or the game, fills them in.
  camera = nullptr;
  game = nullptr;
  drawFramerate = 0;
  elapsed = 0;
  maxElapsed = 0.1;
  width = 0;
  height = 0;
  keys = nullptr;
  gamepads = nullptr;
  vcr = nullptr;
  plugins = nullptr;
  sound = nullptr;
  VERSION = make<system::VxVersion>(4, 0, 0);
  scaleMode = make<system::scaleModes::RatioScaleMode>();
  // An empty rectangle for now; reset gives it its real size from width and height.
  worldBounds = math::VxRect::get(0, 0, 0, 0);
  save = make<util::VxSave>();
  inputs = make<InputFrontEnd>();
  console = make<ConsoleFrontEnd>();
  log = make<LogFrontEnd>();
  bitmapLog = make<BitmapLogFrontEnd>();
  watch = make<WatchFrontEnd>();
  debugger = make<DebuggerFrontEnd>();
  bitmap = make<BitmapFrontEnd>();
  cameras = make<CameraFrontEnd>();
  signals = make<SignalFrontEnd>();
}

// The game and its size are stored before anything else, so the services made below can already
// read them. Negative sizes lose their sign: -480 becomes 480.
void VxG::init(const Ref<VxGame>& game_, int32_t width_, int32_t height_, double zoom) {
  game = game_;
  width = std::abs(width_);
  height = std::abs(height_);
  VxCamera::defaultZoom = zoom;
  // Without a stage there is nothing to measure, and the scale mode waits for a later resize.
  if (Ref<platform::display::Stage> stage = platform::Lib::stage())
    scaleMode->onMeasure(stage->get_stageWidth(), stage->get_stageHeight());
  // The device is registered with inputs and the result is cast back to its own type, so keys and
  // the input list share one object.
  keys = std::dynamic_pointer_cast<input::keyboard::VxKeyboard>(inputs->add(make<input::keyboard::VxKeyboard>()));
  gamepads = std::dynamic_pointer_cast<input::gamepad::VxGamepadManager>(
      inputs->add(make<input::gamepad::VxGamepadManager>()));
  save->bind("vorn");
  // The sound front end reads the saved volume, so the slot is bound first.
  plugins = make<PluginFrontEnd>();
  vcr = make<VCRFrontEnd>();
  sound = make<SoundFrontEnd>();
  system::VxAssets::init();
}

// Uses bitmap, inputs and worldBounds unchecked, so staticInit must have run. Only sound is
// tested, as it stays null until init.
void VxG::reset() {
  text::pxText::PxBitmapFont::clearStorage();
  math::VxRandom::resetGlobalSeed();
  bitmap->clearCache();
  inputs->reset();
  if (sound) sound->destroy(true);
  autoPause = true;
  fixedTimestep = true;
  timeScale = 1;
  elapsed = 0;
  maxElapsed = 0.1;
  // Leaves a margin of 10 on every side: a 640 by 480 game gets bounds from -10 to 650 across and
  // -10 to 490 down.
  worldBounds->set(-10, -10, width + 20, height + 20);
  worldDivisions = 6;
}

// Only records the request; get_state keeps returning the old state until the game switches. A
// second request before that replaces the first.
void VxG::switchState(const Ref<VxState>& state) { game->_requestedState = state; }

void VxG::resetState() {
  // Creates an object of the running state's actual class by reflection, so values held by the old
  // state are not carried over.
  Ref<runtime::Object> fresh = game->_state->classInfo().createInstance();
  game->_requestedState = std::dynamic_pointer_cast<VxState>(fresh);
}

void VxG::resetGame() { game->_resetGame = true; }

// Tests one object or group against another through a quadtree covering worldBounds.
bool VxG::overlap(const Ref<VxBasic>& objectOrGroup1, Ref<VxBasic> objectOrGroup2,
                  const runtime::Callback<void(Ref<VxObject>, Ref<VxObject>)>& notifyCallback,
                  const runtime::Callback<bool(Ref<VxObject>, Ref<VxObject>)>& processCallback) {
  using system::VxQuadTree;
  // A null first argument stands for the whole current state. When both arguments are the same
  // object the second is dropped, so the tree gets one set to test against itself instead of two
  // copies.
  const Ref<VxBasic> first = objectOrGroup1 ? objectOrGroup1 : Ref<VxBasic>(get_state());
  if (objectOrGroup2 == first) objectOrGroup2 = nullptr;
  VxQuadTree::divisions = worldDivisions;
  const Ref<VxQuadTree> root =
      VxQuadTree::recycle(worldBounds->x, worldBounds->y, worldBounds->width, worldBounds->height);
  // The tree goes back to its free list even when an error passes through.
  struct Release {
    // Refers to root, which is declared earlier and therefore outlives this guard. The result of
    // execute is computed before the destructor runs.
    const Ref<VxQuadTree>& tree;
    ~Release() { tree->destroy(); }
  } release{root};
  root->load(first, objectOrGroup2, notifyCallback, processCallback);
  return root->execute();
}

bool VxG::collide(const Ref<VxBasic>& objectOrGroup1, const Ref<VxBasic>& objectOrGroup2,
                  const runtime::Callback<void(Ref<VxObject>, Ref<VxObject>)>& notifyCallback) {
  // Overlap with VxObject::separate as the process callback, so the pairs it is given are also
  // pushed through separation.
  return overlap(objectOrGroup1, objectOrGroup2, notifyCallback, &VxObject::separate);
}

bool VxG::pixelPerfectOverlap(const Ref<VxSprite>& sprite1, const Ref<VxSprite>& sprite2, int32_t alphaTolerance,
                              const Ref<VxCamera>& camera) {
  return util::VxCollision::pixelPerfectCheck(sprite1, sprite2, alphaTolerance, camera);
}

void VxG::resizeGame(int32_t width_, int32_t height_) { scaleMode->onMeasure(width_, height_); }

// The new mode is stored before onResize runs, so the resize works with it and not the old one.
Ref<system::scaleModes::BaseScaleMode> VxG::set_scaleMode(const Ref<system::scaleModes::BaseScaleMode>& value) {
  scaleMode = value;
  game->onResize(nullptr);
  return value;
}

// Whole-number division means the rate read back can differ from the one set: 60 gives a 16 ms
// step, which reads back as 62.
int32_t VxG::get_updateFramerate() { return 1000 / game->_stepMS; }

int32_t VxG::set_updateFramerate(int32_t rate) {
  // The sign is ignored and 0 is kept away from the division. Rates above 1000 also give 0 and are
  // refused below, before the game's step is touched.
  int32_t stepMS = rate == 0 ? 0 : std::abs(1000 / rate);
  // A step under 1 ms would never drain the accumulator.
  if (stepMS < 1) throw runtime::Error("Invalid update rate: " + std::to_string(rate));
  game->_stepMS = stepMS;
  game->_stepSeconds = game->_stepMS / 1000.0;
  // The accumulator limit must hold at least one step, or no update could ever become due.
  if (game->_maxAccumulation < game->_stepMS) game->_maxAccumulation = game->_stepMS;
  return rate;
}

int32_t VxG::set_drawFramerate(int32_t rate) {
  drawFramerate = std::abs(rate);
  if (game && game->get_stage()) game->get_stage()->set_frameRate(drawFramerate);
  // Allows just under two drawn frames of backlog: at 60, 2000 / 60 is 33, so the cap is 32 ms. If
  // the update step is longer, the step is used instead.
  int32_t cap = drawFramerate == 0 ? 0 : 2000 / drawFramerate - 1;
  game->_maxAccumulation = std::max(cap, game->_stepMS);
  return rate;
}

bool VxG::get_fullscreen() {
  Ref<platform::display::Stage> stage = get_stage();
  if (!stage) return false;
  auto state = stage->get_displayState();
  // Both full-screen states count, although set_fullscreen asks only for the first.
  return state == platform::display::StageDisplayState::FULL_SCREEN ||
         state == platform::display::StageDisplayState::FULL_SCREEN_INTERACTIVE;
}

// Returns the requested value even when there is no stage to apply it to.
bool VxG::set_fullscreen(bool value) {
  if (Ref<platform::display::Stage> stage = get_stage())
    stage->set_displayState(value ? platform::display::StageDisplayState::FULL_SCREEN
                                  : platform::display::StageDisplayState::NORMAL);
  return value;
}

// Gives null while there is no root sprite, which both fullscreen functions allow for.
Ref<platform::display::Stage> VxG::get_stage() {
  Ref<platform::RootSprite> root = platform::Lib::current();
  return root ? root->get_stage() : nullptr;
}

Ref<VxState> VxG::get_state() { return game->_state; }

void VxG::openURL(std::string url, const std::string& target) {
  // Static, so the pattern is compiled once. Text that does not begin with a lower-case http or
  // https scheme gets http put in front.
  static const std::regex scheme("^https?://");
  if (!std::regex_search(url, scheme)) url = "http://" + url;
  platform::utils::getURL(platform::utils::URLRequest(url), target);
}

}  // namespace vorn
