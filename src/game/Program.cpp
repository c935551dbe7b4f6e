#include "game/Program.h"

#include <cstdio>

#include "runtime/Entry.h"
#include "vorn/Statics.h"

namespace game {

int runProgram() {
  int status = runtime::runProcess([] {
    vorn::initStatics();
    // There is no platform window to open yet; say so instead of pretending.
    std::fprintf(stderr, "Tarro Zedu: no window yet: the platform layer is not built, so there is nothing to show.\n");
  });
  return status == 0 ? 1 : status;
}

}  // namespace game
