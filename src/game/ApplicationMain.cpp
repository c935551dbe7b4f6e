/*
 * Starts the program in two steps. main stores the library factory and the package details before
 * it asks Lib for the window, so both are in place when Lib calls onLoaded, which sets up the
 * stage and puts the game on it.
 */
#include "game/ApplicationMain.h"

#include "game/DefaultAssetLibrary.h"
#include "game/DocumentClass.h"
#include "game/Main.h"
#include "platform/Lib.h"
#include "platform/assets/Assets.h"
#include "platform/display/LoaderInfo.h"
#include "platform/display/Stage.h"
#include "platform/display/StageAlign.h"
#include "platform/display/StageScaleMode.h"
#include "runtime/Reflect.h"

using platform::Lib;

uint32_t ApplicationMain::windowFlags() { return Lib::ALLOW_SHADERS | Lib::HARDWARE | Lib::RESIZABLE | Lib::VSYNC; }

void ApplicationMain::main() {
  // The engine finds its beep and splash sounds by id through the game's library.
  platform::assets::Assets::setDefaultLibraryFactory([] { return runtime::make<game::DefaultAssetLibrary>(); });
  Lib::setPackage(COMPANY, FILE, PACKAGE_NAME, VERSION);
  Lib::create(&ApplicationMain::onLoaded, WIDTH, HEIGHT, FRAME_RATE, BACKGROUND, windowFlags(), TITLE);
}

void ApplicationMain::onLoaded() {
  Lib::stage()->set_align(platform::display::StageAlign::TOP_LEFT);
  Lib::stage()->set_scaleMode(platform::display::StageScaleMode::NO_SCALE);
  Lib::current()->set_loaderInfo(platform::display::LoaderInfo::create(nullptr));
  // Main's own class table decides: Main::main runs only if "main" is registered there as a static
  // method. With no entry, or a field of that name, a DocumentClass becomes the root's child.
  const runtime::MemberInfo* entry = Main::staticClass().find("main");
  if (entry && entry->isStatic && entry->isMethod()) {
    Main::main();
    return;
  }
  Lib::current()->addChild(runtime::make<DocumentClass>());
}

