/*
 * Runs the start-up logo as a game state. create saves and overrides a few global settings, builds
 * the logo sprite and caption, and starts one timer per logo part. Each firing reaches
 * timerCallback, which runs the painter at _curPart, tints the caption and counts on; the fifth
 * starts the fades. When the logo has faded, onComplete undoes the overrides and hands an instance
 * of nextState to the game. destroy shares the same undo steps for a splash that is left early.
 */
#include "vorn/system/VxSplash.h"

#include <memory>
#include <string>

#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/media/Sound.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "runtime/Error.h"
#include "runtime/NativeFunction.h"
#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/VxGame.h"
#include "vorn/input/keyboard/VxKeyboard.h"
#include "vorn/system/VxAssets.h"
#include "vorn/system/VxSound.h"
#include "vorn/system/frontEnds/CameraFrontEnd.h"
#include "vorn/system/frontEnds/SoundFrontEnd.h"
#include "vorn/tweens/VxEase.h"
#include "vorn/tweens/VxTween.h"
#include "vorn/tweens/misc/NumTween.h"
#include "vorn/util/VxTimer.h"

namespace vorn::system {

using runtime::make;
using runtime::Ref;

namespace {

constexpr const char* kCaption = "Vorn";

// Alpha to 0 over three seconds, easing out.
Ref<tweens::VxTween> fadeOut(const Ref<platform::display::DisplayObject>& target, tweens::VxTween::Complete complete) {
  // The fade starts from the current alpha, not from 1, so there is no jump. The setter holds a
  // strong reference, which keeps the target alive as long as the tween function exists.
  Ref<tweens::VxTween> tween = tweens::VxTween::num(
      target->get_alpha(), 0, 3, nullptr, tweens::VxTween::TweenFunction([target](double v) { target->set_alpha(v); }));
  tween->ease = tweens::VxTween::EaseFunction(&tweens::VxEase::quadOut);
  tween->complete = std::move(complete);
  return tween;
}

}  // namespace

void VxSplash::init(int32_t maxSize) {
  _curPart = 0;
  VxState::init(maxSize);
}

void VxSplash::create() {
  // Each setting is saved before it is overwritten, because restore has only these copies to go
  // by. The keyboard flag is not saved; restore simply turns it on.
  _cachedBgColor = VxG::cameras->get_bgColor();
  VxG::cameras->set_bgColor(0xFF000000u);
  _cachedTimestep = VxG::fixedTimestep;
  VxG::fixedTimestep = false;
  _cachedAutoPause = VxG::autoPause;
  VxG::autoPause = false;
  VxG::keys->enabled = false;
  // Set once the copies above are filled. Without a create, restore returns at once and leaves the
  // global settings alone.
  _restorePending = true;

  // The timers carry no part number: timerCallback counts firings, so the nth firing draws part n.
  // The times, painters and colours must therefore keep the same order and length.
  _times = {0.041, 0.184, 0.334, 0.495, 0.636};
  _colors.clear();
  for (int32_t part = 0; part < detail::LOGO_PARTS; ++part)
    _colors.push_back(static_cast<int32_t>(detail::logoColor(part)));
  // The painters hold the splash weakly: the splash owns them, and a strong hold
  // would keep it alive when it is never destroyed.
  const std::weak_ptr<VxSplash> self = std::static_pointer_cast<VxSplash>(shared_from_this());
  const auto painter = [self](void (VxSplash::*draw)()) {
    return Painter([self, draw] {
      if (auto splash = self.lock()) ((*splash).*draw)();
    });
  };
  _functions = {painter(&VxSplash::drawGreen), painter(&VxSplash::drawYellow), painter(&VxSplash::drawRed),
                painter(&VxSplash::drawBlue), painter(&VxSplash::drawLightBlue)};
  for (double time : _times)
    make<util::VxTimer>(time, util::VxTimer::Complete::bind(this, &VxSplash::timerCallback), 1);

  // Without a stage the size counts as 0 by 0; sprite and caption are still made, just not shown,
  // so the later steps need no special case.
  Ref<platform::display::Stage> stage = VxG::get_stage();
  const int32_t stageWidth = stage ? stage->get_stageWidth() : 0;
  const int32_t stageHeight = stage ? stage->get_stageHeight() : 0;
  _sprite = make<platform::display::Sprite>();
  if (stage) stage->addChild(_sprite);
  _gfx = _sprite->get_graphics();

  _text = make<platform::text::TextField>();
  _text->set_selectable(false);
  _text->set_embedFonts(true);
  platform::text::TextFormat format(VxAssets::FONT_DEFAULT, 16, 0xFFFFFF);
  format.align = "center";
  _text->set_defaultTextFormat(format);
  _text->set_text(kCaption);
  if (stage) stage->addChild(_text);

  // Does the first layout, so it has to come after both _sprite and _text exist.
  onResize(stageWidth, stageHeight);

  // The splash goes on silently when the jingle is missing.
  if (Ref<platform::media::Sound> jingle = VxAssets::getSound("assets/sounds/vorn"))
    if (Ref<VxSound> sound = VxG::sound->load(runtime::Dynamic(jingle))) sound->play();
}

void VxSplash::onResize(int32_t width, int32_t height) {
  VxState::onResize(width, height);
  // Both are null before create and after destroy, when there is nothing to lay out.
  if (!_sprite || !_text) return;
  const double sx = VxG::game ? VxG::game->get_scaleX() : 1;
  const double sy = VxG::game ? VxG::game->get_scaleY() : 1;
  _sprite->set_x(width * 0.5);
  // With height 720 and sy 1 the logo's origin lands at 340 and the caption at 420; with sy 2 they
  // land at 320 and 480.
  _sprite->set_y(height * 0.5 - 20 * sy);
  // Allows for the scale set below: with width 1280 and sx 2 the value passed is 640, and 640
  // times 2 spans the stage again.
  _text->set_width(width / sx);
  _text->set_x(0);
  _text->set_y(_sprite->get_y() + 80 * sy);
  _sprite->set_scaleX(sx);
  _sprite->set_scaleY(sy);
  _text->set_scaleX(sx);
  _text->set_scaleY(sy);
}

void VxSplash::timerCallback(const Ref<util::VxTimer>&) {
  // destroy empties the lists, so a firing after it finds no painter here and, with _sprite null,
  // starts no fade below.
  if (_curPart >= 0 && static_cast<std::size_t>(_curPart) < _functions.size() && _functions[_curPart])
    _functions[_curPart]();
  const bool known = _curPart >= 0 && static_cast<std::size_t>(_curPart) < _colors.size();
  if (_text) {
    _text->set_textColor(known ? _colors[_curPart] : 0);
    _text->set_text(kCaption);
  }
  ++_curPart;
  // The test is for equality, so only the firing that completes the logo starts the fades. Only
  // the logo's fade carries onComplete; the caption's has none, so the next state is requested
  // once.
  if (_curPart == 5 && _sprite && _text) {
    fadeOut(_sprite, tweens::VxTween::Complete::bind(this, &VxSplash::onComplete));
    fadeOut(_text, nullptr);
  }
}

// Part 0 is also this painter's place in _functions and _colors. The painters share the offset
// -50, -50, which keeps their shapes aligned with each other.
void VxSplash::drawGreen() {
  if (_gfx) detail::drawLogoPart(*_gfx, 0, -50, -50);
}
void VxSplash::drawYellow() {
  if (_gfx) detail::drawLogoPart(*_gfx, 1, -50, -50);
}
void VxSplash::drawRed() {
  if (_gfx) detail::drawLogoPart(*_gfx, 2, -50, -50);
}
void VxSplash::drawBlue() {
  if (_gfx) detail::drawLogoPart(*_gfx, 3, -50, -50);
}
void VxSplash::drawLightBlue() {
  if (_gfx) detail::drawLogoPart(*_gfx, 4, -50, -50);
}

void VxSplash::onComplete(const Ref<tweens::VxTween>&) {
  // Settings and stage are put back before anything below can throw, and before the next state is
  // constructed.
  restore();
  removeFromStage();
  if (!nextState) throw runtime::Error("Invalid Cast");
  auto next = std::dynamic_pointer_cast<VxState>(nextState->createInstance());
  if (!next) throw runtime::Error("Invalid Cast");
  VxG::game->_requestedState = next;
  VxG::game->_gameJustStarted = true;
}

void VxSplash::restore() {
  // onComplete and destroy both come here. Without this check the later call would write the old
  // values over whatever the next state had set meanwhile.
  if (!_restorePending) return;
  _restorePending = false;
  VxG::cameras->set_bgColor(_cachedBgColor);
  VxG::fixedTimestep = _cachedTimestep;
  VxG::autoPause = _cachedAutoPause;
  if (VxG::keys) VxG::keys->enabled = true;
}

void VxSplash::removeFromStage() {
  for (const Ref<platform::display::DisplayObject>& shown :
       {Ref<platform::display::DisplayObject>(_sprite), Ref<platform::display::DisplayObject>(_text)}) {
    if (!shown) continue;
    // Asking for the current parent makes a second call harmless: an object already removed, or
    // never added, has none.
    if (auto parent = shown->get_parent()) parent->removeChild(shown);
  }
}

void VxSplash::destroy() {
  // A switch before the fade ends would leave logo and caption over the game
  // and the keyboard off.
  removeFromStage();
  restore();
  // These go only after removeFromStage, which finds the display objects through them.
  _sprite = nullptr;
  _gfx = nullptr;
  _text = nullptr;
  _times.clear();
  _colors.clear();
  _functions.clear();
  VxState::destroy();
}

void VxSplash::staticInit() {
  staticClass();
  nextState = nullptr;
}

}  // namespace vorn::system
