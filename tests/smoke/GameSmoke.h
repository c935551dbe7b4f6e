#pragma once
// The game itself in the real window, for the programs that play it: set up
// as its own entry point does, with the presented frames captured.

#include <functional>
#include <memory>
#include <utility>

#include "game/ApplicationMain.h"
#include "game/DefaultAssetLibrary.h"
#include "game/Statics.h"
#include "platform/Lib.h"
#include "platform/ProcessEntry.h"
#include "platform/assets/Assets.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"

namespace smoke {

// Runs the game on `backend` and calls `eachFrame` at every frame once it has
// loaded, until something calls Lib::exit. Returns the exit status.
inline int runGame(std::unique_ptr<platform::backend::sdl::SdlBackend> backend,
                   const std::function<void()>& eachFrame) {
  using namespace platform;
  backend::sdl::SdlBackend* sdl = backend.get();
  return ProcessEntry::run(std::move(backend), &game::initStatics, [&] {
    assets::Assets::setDefaultLibraryFactory([] { return make<game::DefaultAssetLibrary>(); });
    Lib::setPackage(ApplicationMain::COMPANY, ApplicationMain::FILE, ApplicationMain::PACKAGE_NAME,
                    ApplicationMain::VERSION);
    Lib::create(
        [&] {
          ApplicationMain::onLoaded();
          sdl->captureFrames(true);
          Lib::stage()->addEventListener(events::Event::ENTER_FRAME, [&](const Ref<events::Event>&) { eachFrame(); });
        },
        ApplicationMain::WIDTH, ApplicationMain::HEIGHT, ApplicationMain::FRAME_RATE, ApplicationMain::BACKGROUND,
        ApplicationMain::windowFlags(), ApplicationMain::TITLE);
  });
}

// The camera shows the world as it stands: no shake, flash or fade.
inline bool cameraAtRest() {
  const auto& c = vorn::VxG::camera;
  return c->get_fxShakeDuration() <= 0 && c->get_fxFlashAlpha() <= 0 && c->get_fxFadeAlpha() <= 0;
}

}  // namespace smoke
