/*
 * Brings the static state of engine and game to its starting point in one pass: the engine's own
 * statics, then the embedded resources, then the steps in kSteps. The steps are plain data, a
 * label and a function each, handed to runStatics as one list. The first three run a class's own
 * staticInit; the last touches the game's classes so that their descriptions exist for lookup by
 * name.
 */
#include "game/Statics.h"

#include "game/ApplicationMain.h"
#include "game/DefaultAssetLibrary.h"
#include "game/DocumentClass.h"
#include "game/GameClass.h"
#include "game/GameResources.h"
#include "game/Main.h"
#include "game/Reg.h"
#include "game/control/Image_Atlas.h"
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
#include "game/states/PlayState.h"
#include "platform/assets/EmbeddedResources.h"
#include "runtime/Bootstrap.h"
#include "vorn/Statics.h"

namespace game {

namespace {

// A staticClass such as Coin's builds its description on first use and returns the same one
// afterwards, so the results are dropped here. The sound classes are touched by
// TmSound::staticInit instead.
void registerClasses() {
  ApplicationMain::staticClass();
  Reg::staticClass();
  Main::staticClass();
  DocumentClass::staticClass();
  GameClass::staticClass();
  states::MenuState::staticClass();
  states::GameOverState::staticClass();
  states::PlayState::staticClass();
  control::Image_Atlas::staticClass();
  control::TmImage::staticClass();
  control::TmInput::staticClass();
  control::TmSound::staticClass();
  DefaultAssetLibrary::staticClass();
  objects::Player::staticClass();
  objects::TilesFG::staticClass();
  objects::TilesBG::staticClass();
  objects::Coin::staticClass();
  objects::Torch::staticClass();
  objects::Trophy::staticClass();
  objects::Medal::staticClass();
  objects::Glass::staticClass();
  objects::SaveIcon::staticClass();
  objects::BarSprite::staticClass();
  objects::SimpleBar::staticClass();
}

// The registry's save slot object is made here, so the engine's statics come first.
constexpr runtime::StaticInit kSteps[] = {
    {"Reg", &Reg::staticInit},
    {"control.TmInput", &control::TmInput::staticInit},
    {"control.TmSound", &control::TmSound::staticInit},
    {"classes", &registerClasses},
};

}  // namespace

void initStatics() {
  vorn::initStatics();
  // The atlas stands for the whole table: if its name is already in the store, as on a repeat run,
  // the table is not added again.
  if (!platform::assets::EmbeddedResources::has(control::Image_Atlas::resourceName))
    platform::assets::EmbeddedResources::addTable(gameResources());
  runtime::runStatics(kSteps);
}

}  // namespace game
