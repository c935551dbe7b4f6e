// The results screen killed while it stores the totals over the game's save:
// the slot holds the one or the other, never nothing.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/Reg.h"
#include "game/states/GameOverState.h"
#include "game/states/GameRun.h"
#include "game/states/PlayState.h"
#include "runtime/Dynamic.h"
#include "support/KillDuringSaves.h"
#include "vorn/util/VxSave.h"

namespace {

using states::GameOverState;
using states::PlayState;

const std::string SLOT_FILE = "TarroDeda.slot";

// The folder's save read back as the program reads it at start-up.
struct Stored {
  bool file = false;
  bool readable = false;
  Reg::SaveMap map;
};

Stored readStored(const std::string& folder) {
  platform::backend::headless::HeadlessConfig config;
  config.saveFolder = folder;
  platform::backend::headless::Harness harness(config);
  game::initStatics();
  Stored s;
  s.file = harness.storedFile(SLOT_FILE).has_value();
  if (s.file && Reg::save->bind(Reg::SLOT_NAME)) {
    s.map = Reg::loadGame();
    s.readable = !s.map.empty();
  }
  game::initStatics();
  return s;
}

int32_t storedInt(const Reg::SaveMap& map, const char* key) {
  auto it = map.find(key);
  return it != map.end() && it->second ? Reg::parseInt(*it->second) : -1;
}

// The child: a game at its end, saved, then the results screen storing the
// totals over it, again and again; game n was n attempts long.
[[noreturn]] void finishForever(const std::string& folder, int ready) {
  GameRun run(folder);
  run.step();
  const char byte = 1;
  if (write(ready, &byte, 1) != 1) _exit(3);
  for (int32_t n = 1;; ++n) {
    auto end = runtime::make<runtime::Record>();
    end->set("tries", runtime::Dynamic(n));
    end->set("screenexit", runtime::Dynamic(std::string(PlayState::SCREEN_EXIT_UNLOCK)));
    if (!Reg::saveGame(*end)) _exit(4);
    if (write(ready, &byte, 1) != 1) _exit(3);
    Reg::totalTries = n;
    vorn::VxG::switchState(runtime::make<GameOverState>());
    run.step();
    if (!run.state<GameOverState>()) _exit(2);
    if (write(ready, &byte, 1) != 1) _exit(3);
  }
}

// 2n for game n's end, 2n + 1 for its results; -1 when the slot holds
// neither (each round kills after the first end's save at least).
int storedEnd(const std::string& folder) {
  const Stored stored = readStored(folder);
  const int32_t tries = storedInt(stored.map, "tries"), total = storedInt(stored.map, "totaltries");
  if (tries > 0 && total < 0) return 2 * tries;
  if (total > 0 && tries < 0) return 2 * total + 1;
  return -1;
}

TEST(PlaythroughKillResults, KilledWhileTheResultsStoreTheTotalsTheSlotHoldsTheEndOrTheResults) {
  const std::string folder = tempFolder();
  const int rounds = 30;
  int previous = 0;
  const int progressed = kill_test::killDuringSaves(
      rounds, 20000, [&](int ready) { finishForever(folder, ready); },
      [&] {
        const int n = storedEnd(folder);
        EXPECT_GE(n, 0) << "no save at all; the one before was " << (previous % 2 ? "results " : "end ")
                        << previous / 2;
        if (n >= 0) previous = n;
        return n;
      });
  EXPECT_GT(progressed, rounds / 4);
  std::filesystem::remove_all(folder);
}

}  // namespace
