#include "game/GameClass.h"

#include "game/Reg.h"
#include "game/control/TmSound.h"
#include "game/states/MenuState.h"
#include "platform/Lib.h"
#include "vorn/VxG.h"
#include "vorn/input/keyboard/VxKeyList.h"
#include "vorn/input/keyboard/VxKeyboard.h"
#include "vorn/system/frontEnds/SoundFrontEnd.h"
#include "vorn/util/VxSave.h"

using vorn::VxG;

void GameClass::init() {
  // A slot that cannot be bound leaves the game without saves, not stopped.
  Reg::save->bind(Reg::SLOT_NAME);
  VxGame::init(160, 120, &states::MenuState::staticClass(), 4.0, 30, 30, true, true);
  control::TmSound::init();
  VxG::autoPause = false;
  VxG::sound->volumeHandler = &control::TmSound::volumeHandler;
  VxG::set_fullscreen(true);
}

void GameClass::create(const Event& event) {
  VxGame::create(event);
  // The engine's start-up reset turned automatic pause on again.
  VxG::autoPause = false;
}

void GameClass::step() {
  VxGame::step();
  if (!VxG::keys->justReleased->get_ESCAPE()) return;
  if (VxG::get_fullscreen())
    VxG::set_fullscreen(false);
  else
    platform::Lib::exit();
}

