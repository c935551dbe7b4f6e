/*
 * Hands the process entry a new SDL backend, which it then owns, with the two start functions, and
 * passes its status back.
 */
#include "game/Program.h"

#include <memory>

#include "game/ApplicationMain.h"
#include "game/Statics.h"
#include "platform/ProcessEntry.h"
#include "platform/backend/sdl/SdlBackend.h"

namespace game {

int runProgram() {
  return platform::ProcessEntry::run(std::make_unique<platform::backend::sdl::SdlBackend>(), &initStatics,
                                     &ApplicationMain::main);
}

}  // namespace game
