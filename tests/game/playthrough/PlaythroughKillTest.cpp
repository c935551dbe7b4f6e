// The game played by the scripted player in a child process over a real save
// folder, killed at a random moment, round after round, and started again
// from what it left stored. The child says on a pipe what it has seen (the
// gates the save reopened, each gate it opened once the step that saved it
// is over, the walk out, the results); the parent watches the folder for the
// writes. A round kills at a random step (during the title and the silent
// reopening too), a few steps after a gate, or in the middle of a save
// write. After every kill the stored save must read back whole through the
// game's own load, and the next child's play state must reopen at least
// every gate reported before the kill and never more than the child reached.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "game/Reg.h"
#include "game/control/TmSound.h"
#include "game/objects/SaveIcon.h"
#include "game/playthrough/ScriptedPlayer.h"
#include "game/states/GameOverState.h"
#include "game/states/GameRun.h"
#include "game/states/PlayState.h"
#include "runtime/Dynamic.h"
#include "support/GameTest.h"
#include "support/KillDuringSaves.h"
#include "support/Sanitized.h"
#include "vorn/math/VxRandom.h"
#include "vorn/util/VxSave.h"

namespace {

using Clock = std::chrono::steady_clock;
using playthrough::Keys;
using playthrough::ScriptedPlayer;
using states::GameOverState;
using states::PlayState;

constexpr int32_t SEED = 20261216;
// A writer's own temporary files: "<slot file>.tmp-<process>-<serial>".
const std::string TEMP_PREFIX = std::string(SLOT_FILE) + ".tmp-";
// The progress of a game whose end is unlocked.
constexpr int32_t ALL_GATES = 15;

// One message of the child, written whole in one go.
struct Message {
  char kind;
  int32_t gates;       // gates open
  int32_t completion;  // the completion the play state holds
};
enum : char {
  RESUMED = 'R',  // the opening fade is over: the gates the save reopened, silently
  NOISY = 'N',    // the opening fade saved, boomed or showed the save icon
  GATE = 'G',     // a gate opened, and the step that saved it is over
  WALK = 'W',     // the walk out began: the results' save may follow
  RESULTS = 'E',  // the results screen stands, its save written
  KILL_ME = 'K',  // the moment this round chose has come
  STUCK = 'S',    // no gate for far too long
  LOST = 'L',     // the title did not lead to play, or play left for another screen
};

// When the child asks to be killed; it plays on until the kill lands.
// Far more steps than the longest stretch between two gates.
constexpr int STUCK_STEPS = 40000;

struct Plan {
  int programStep = -1;  // at this step of the program, title and opening fade included
  int afterGates = -1;   // or once this many gates opened after the resume (0: at the resume)...
  int steps = 0;         // ...and this many steps more
  int giveUp = -1;       // at the latest this many steps after the resume
};

[[noreturn]] void playFromTheSave(const std::string& folder, int fd, int32_t seed, Plan plan) {
  auto say = [fd](char kind, int32_t gates, int32_t completion) {
    const Message m{kind, gates, completion};
    if (write(fd, &m, sizeof m) != static_cast<ssize_t>(sizeof m)) _exit(3);
  };
  GameRun run(folder);
  vorn::math::VxRandom::set_globalSeed(seed);
  if (plan.programStep >= 0)
    vorn::VxG::signals->preUpdate->add([&] {
      if (run.steps() == plan.programStep) say(KILL_ME, 0, 0);
    });
  runtime::Ref<PlayState> play = run.startFromTitle();
  if (!play) {
    say(LOST, 0, 0);
    _exit(2);
  }
  const auto stored = run.harness().storedFile(SLOT_FILE);
  bool quiet = true;
  for (int i = 0; i < 100 && play->_fadingIn; ++i) {
    run.step();
    quiet = quiet && !control::TmSound::playing("Boom_Lock") && !play->_save->get_alive();
  }
  quiet = quiet && !play->_fadingIn && run.harness().storedFile(SLOT_FILE) == stored;
  say(quiet ? RESUMED : NOISY, play->_wicketsProgress, play->_completion);

  ScriptedPlayer player;
  Keys held;
  int32_t gates = play->_wicketsProgress;
  int opened = 0, countdown = -1, sinceGate = 0;
  bool walking = false;
  if (plan.afterGates == 0) countdown = plan.steps;
  for (int played = 0;; ++played) {
    if (countdown == 0 || played == plan.giveUp) say(KILL_ME, gates, play->_completion);
    if (countdown >= 0) --countdown;
    // Completion only grows in a game: what it was before the step is in any save of the step.
    const int32_t completion = play->_completion;
    const Keys k = player.decide(*play);
    if (k.left != held.left) k.left ? run.harness().keyDown(37) : run.harness().keyUp(37);
    if (k.right != held.right) k.right ? run.harness().keyDown(39) : run.harness().keyUp(39);
    held = k;
    run.step();
    if (run.state<GameOverState>()) {
      say(RESULTS, 0, Reg::getLastCompletion());
      for (;;) pause();
    }
    if (run.state<PlayState>() != play) {
      say(LOST, gates, 0);
      _exit(2);
    }
    for (; gates < play->_wicketsProgress; ++gates) {
      say(GATE, gates + 1, completion);
      if (++opened == plan.afterGates) countdown = plan.steps;
      sinceGate = 0;
    }
    if (!walking && play->_fading) {
      walking = true;
      say(WALK, gates, play->_completion);
    }
    if (++sinceGate > STUCK_STEPS) {
      say(STUCK, gates, play->_completion);
      _exit(5);
    }
  }
}

// What the stored save may hold after a kill.
struct Expected {
  int32_t lowest = 0;      // gates: every one reported before the kill
  int32_t highest = 0;     // one more: its save may have landed before its report
  int32_t completion = 0;  // at least the completion before the last save
  bool results = false;    // the results' save, recording this completion
  bool either = false;     // the end's save or the results'
};

// The completion a new game starts at after the results recorded this one.
int32_t newGameCompletion(int32_t recorded) { return recorded >= 100 ? recorded : recorded >= 1 ? 1 : 0; }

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

class PlaythroughKillTest : public ::testing::Test {
 protected:
  std::string folder;
  int watch = -1;
  std::mt19937 rng{SEED};

  void SetUp() override {
    folder = tempFolder();
    watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, folder.c_str(), IN_OPEN | IN_DELETE | IN_MOVED_TO | IN_MOVED_FROM), 0);
  }
  void TearDown() override {
    if (watch >= 0) close(watch);
    std::filesystem::remove_all(folder);
  }

  int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

  // The folder's events since the last call: a save write begun (its
  // temporary file opened, or the slot file deleted), and a save landed.
  struct Events {
    int begun = 0;
    int landed = 0;
    std::vector<std::string> strays;  // anything the game should never do to the folder
  };
  Events drainEvents() {
    Events e;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
      const ssize_t n = read(watch, buffer, sizeof buffer);
      if (n <= 0) break;
      for (ssize_t at = 0; at < n;) {
        const auto* ev = reinterpret_cast<const inotify_event*>(buffer + at);
        const std::string name = ev->len ? ev->name : "";
        at += static_cast<ssize_t>(sizeof(inotify_event) + ev->len);
        if ((ev->mask & IN_OPEN) && name.rfind(TEMP_PREFIX, 0) == 0) ++e.begun;
        if ((ev->mask & IN_DELETE) && name == SLOT_FILE) ++e.begun;
        if ((ev->mask & IN_MOVED_TO) && name == SLOT_FILE) ++e.landed;
        if (name.find("unreadable") != std::string::npos) e.strays.push_back(name);
      }
    }
    return e;
  }
};

// How a round picks its kill.
enum Kind { AT_STEP, AFTER_GATES, DURING_WRITE, AT_START, KINDS };

TEST_F(PlaythroughKillTest, KilledAtRandomMomentsTheGameResumesFromEveryGateItReportedSaved) {
  constexpr int ROUNDS = 100;
  // The rounds wait for gates through the first game. After it, and under
  // the sanitizers (where a step costs many times more), they wait only in
  // the early gates, which come quickly; further on they give up after a
  // while, so they kill as often.
  auto far = [](int32_t gates, int games) {
    return gates >= (SANITIZED || games > 0 ? 6 : ALL_GATES + 1);
  };
  // How long a round plays before a random kill, at most.
  const int playSteps = SANITIZED ? 300 : 900;

  Expected expected;
  int32_t furthest = 0;
  int games = 0, byKind[KINDS] = {}, writesCut = 0;
  std::vector<double> writeUs;
  const auto started = Clock::now();

  // The last round only resumes from what the last kill left.
  for (int round = 0; round <= ROUNDS && !HasFailure(); ++round) {
    const bool last = round == ROUNDS;
    const int r = uniform(0, 9);
    // From the end unlocked the next write is the results': more kills there.
    const bool atEnd = expected.lowest == ALL_GATES && !expected.results;
    Kind kind = r < 3 ? AT_STEP : r < 6 ? AFTER_GATES : r < 9 ? DURING_WRITE : AT_START;
    if (atEnd && r < 5) kind = DURING_WRITE;
    const int giveUp = far(expected.lowest, games) ? playSteps : -1;
    Plan plan;
    if (kind == AT_STEP) plan = {-1, 0, uniform(0, playSteps), -1};
    if (kind == AFTER_GATES) plan = {-1, uniform(1, 2), uniform(0, 60), giveUp};
    if (kind == DURING_WRITE) plan = {-1, -1, 0, giveUp};
    if (kind == AT_START) plan = {uniform(1, 420), -1, 0, -1};
    if (last) plan = {-1, 0, 0, -1};
    // A delay that lands anywhere in a write, as long as they take here.
    double meanUs = 2000;
    if (!writeUs.empty()) meanUs = std::accumulate(writeUs.begin(), writeUs.end(), 0.0) / writeUs.size();
    const int delayUs = uniform(0, static_cast<int>(meanUs * 1.5));
    SCOPED_TRACE("round " + std::to_string(round) + ", kind " + std::to_string(kind) + ", from gate " +
                 std::to_string(expected.lowest));

    drainEvents();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      playFromTheSave(folder, fds[1], SEED + round, plan);
    }
    close(fds[1]);
    ASSERT_EQ(fcntl(fds[0], F_SETFL, O_NONBLOCK), 0);

    bool resumed = false, killed = false, walked = false, results = false, duringWrite = false;
    int32_t reached = 0, completion = 0;
    auto killNow = [&] {
      if (!killed) kill(child, SIGKILL);
      killed = true;
    };
    auto take = [&](const Message& m) {
      switch (m.kind) {
        case RESUMED:
          resumed = true;
          reached = m.gates;
          completion = m.completion;
          // A kill inside a gate's step can leave its save without its report.
          if (games == 0 && !expected.results) furthest = std::max(furthest, m.gates);
          if (expected.results) {
            EXPECT_EQ(m.gates, 0) << "a new game after the results";
            EXPECT_EQ(m.completion, newGameCompletion(expected.completion)) << "the results' record lost";
          } else if (expected.either && m.gates == 0) {
            // The results' save landed: a finished game records at least 1.
            EXPECT_GE(m.completion, 1) << "the end's save lost, and the results' never stored";
            ++games;
          } else {
            EXPECT_GE(m.gates, expected.lowest) << "a gate reported saved was lost";
            EXPECT_LE(m.gates, expected.highest) << "more gates than the child reached";
            EXPECT_GE(m.completion, expected.completion) << "completion lost";
          }
          break;
        case GATE:
          reached = std::max(reached, m.gates);
          if (games == 0) furthest = std::max(furthest, m.gates);
          completion = m.completion;
          break;
        case WALK: walked = true; break;
        case RESULTS:
          results = true;
          completion = m.completion;
          killNow();
          break;
        case KILL_ME: killNow(); break;
        case NOISY:
          ADD_FAILURE() << "the resume saved, boomed or showed the save icon";
          killNow();
          break;
        case STUCK: ADD_FAILURE() << "no gate in " << STUCK_STEPS << " steps after gate " << m.gates; break;
        case LOST: ADD_FAILURE() << "the game left play for another screen, or never began"; break;
        default: ADD_FAILURE() << "message " << int(m.kind);
      }
    };
    // Every message waiting; false once the child's end is closed.
    auto readMessages = [&] {
      for (;;) {
        Message m;
        const ssize_t n = read(fds[0], &m, sizeof m);
        if (n == static_cast<ssize_t>(sizeof m)) {
          take(m);
          continue;
        }
        return n < 0 && (errno == EAGAIN || errno == EINTR);
      }
    };

    // Until the kill, or the child's end.
    const auto deadline = Clock::now() + std::chrono::seconds(SANITIZED ? 900 : 180);
    Clock::time_point writeBegan{};
    int landedBeforeKill = 0;
    for (bool open = true; open && !killed;) {
      if (Clock::now() > deadline) {
        ADD_FAILURE() << "the child ran out of time";
        killNow();
        break;
      }
      pollfd p[2] = {{fds[0], POLLIN, 0}, {watch, POLLIN, 0}};
      if (poll(p, 2, 1000) < 0) continue;
      // The child says what it saw before it writes again: its messages first.
      open = readMessages();
      if (killed || !(p[1].revents & POLLIN)) continue;
      const Events e = drainEvents();
      for (const auto& s : e.strays) ADD_FAILURE() << "the save was moved aside as " << s;
      if (e.begun && !resumed) ADD_FAILURE() << "a save written before the opening fade was over";
      if (e.landed && writeBegan != Clock::time_point{} && !e.begun)
        writeUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - writeBegan).count());
      if (e.begun) writeBegan = Clock::now();
      if (e.begun && kind == DURING_WRITE && resumed) {
        if (delayUs) std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
        killNow();
        duringWrite = true;
        landedBeforeKill = e.landed;
      }
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself: " << status;
    // What it said before it died.
    readMessages();
    close(fds[0]);
    const Events after = drainEvents();
    for (const auto& s : after.strays) ADD_FAILURE() << "the save was moved aside as " << s;
    if (!last) {
      ++byKind[duringWrite         ? DURING_WRITE
               : !resumed          ? AT_START
               : plan.afterGates > 0 && reached > expected.lowest ? AFTER_GATES
                                   : AT_STEP];
      if (duringWrite && landedBeforeKill + after.landed == 0) ++writesCut;
    }
    ASSERT_TRUE(resumed || plan.programStep >= 0) << "the child never reported its resume";

    // The stored save, whole, read by the game's own load.
    const Stored stored = readStored(folder);
    EXPECT_FALSE(stored.file && !stored.readable) << "the stored save cannot be read";
    if (results) {
      EXPECT_TRUE(stored.readable) << "the results' save is gone";
      EXPECT_EQ(stored.map.count("tries"), 0u) << "play kept after the results";
      EXPECT_EQ(storedInt(stored.map, "completion"), completion);
      expected = {0, 0, completion, true, false};
      ++games;
    } else if (resumed) {
      if (reached > 0) {
        EXPECT_TRUE(stored.readable) << "gate " << reached << " reported, no save stored";
      }
      if (stored.readable && !walked) {
        EXPECT_GE(storedInt(stored.map, "completion"), completion);
      }
      expected = {reached, reached + 1, completion, false, walked};
    }
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
  std::printf("kill loop: %d kills: %d at random steps of play, %d just after gates, %d during save writes "
              "(%d before the write landed), %d during the title or the opening fade; %d game(s) finished, "
              "the first reaching %d of %d gates; %.1f s\n",
              ROUNDS, byKind[AT_STEP], byKind[AFTER_GATES], byKind[DURING_WRITE], writesCut, byKind[AT_START],
              games, furthest, ALL_GATES, seconds);
  // Nothing lost beyond the last gate: the rounds get on through the game.
  if (SANITIZED) {
    EXPECT_GE(furthest, 6);
  } else {
    EXPECT_GE(games, 1);
  }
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
