#include "game/Program.h"

#include <cstdio>

#include "runtime/Entry.h"
#include "vorn/Statics.h"

namespace game {

int runProgram() {
  int status = runtime::runProcess([] {
    vorn::initStatics();
    // The game's own code is not in this program; say so instead of showing an empty window.
    std::fprintf(stderr, "Tarro Zedu: the game is not built yet, so there is nothing to show.\n");
  });
  return status == 0 ? 1 : status;
}

}  // namespace game
