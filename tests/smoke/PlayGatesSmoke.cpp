// The scripted player in the real window: a new save on a fixed seed, a tap
// of the right arrow on the title into play, then each frame the player reads
// the play state and its keys are typed through the X server (one xdotool
// process fed line by line) until the first three gates have opened. Each
// gate must open on its own frame, in table order, as its goal is met (5
// attempts, 500 distance, the time gate 1 set 20 s ahead), and the presented
// frames must show each reveal: in a still frame before each gate only the
// lines opened so far are drawn, and after the third the medals line and its
// slots too.
//
// Key events reach the game on the real clock, a frame or two after the
// decision, so the steps differ from a headless run: the player reacts to what
// the state shows, and nothing here compares steps.
// Exit status 0 when all of it worked; failures are printed.

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameSmoke.h"
#include "SmokeSupport.h"
#include "game/ApplicationMain.h"
#include "game/playthrough/ScriptedPlayer.h"
#include "game/states/MenuState.h"
#include "game/states/PlayState.h"
#include "platform/Lib.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "vorn/VxG.h"
#include "vorn/VxSprite.h"
#include "vorn/math/VxRandom.h"

using namespace platform;
using playthrough::Keys;
using playthrough::ScriptedPlayer;
using smoke::check;
using smoke::failures;
using states::MenuState;
using states::PlayState;
using vorn::VxG;

namespace {

constexpr int32_t kSeed = 20261216;
constexpr int kGates = 3;
// The gates take about 35 s of real time; a slow machine runs fewer frames,
// each of several steps, in about the same time.
constexpr double kMaxSeconds = 120;
constexpr uint32_t kText = 0xFFFFFFFFu;

// A presented frame in which the camera is at rest: no shake, flash or fade.
struct Still {
  int frame = -1;
  std::vector<uint32_t> px;
};

// The window is the 640 x 480 screen: the 160 x 120 room at zoom 4.
constexpr int kWidth = 640, kHeight = 480, kZoom = 4;

// White text pixels in the core of the display line at room row `y` (its
// letters' height without descenders, left of the medal slots): a shake of a
// few pixels cannot carry a neighbour line's letters into it.
long lineText(const std::vector<uint32_t>& px, int y) {
  long n = 0;
  for (int row = y * kZoom + 12; row < y * kZoom + 32; ++row)
    for (int col = 0; col < 86 * kZoom; ++col) n += px[static_cast<std::size_t>(row * kWidth + col)] == kText;
  return n;
}

// Pixels that differ between two frames where the medal slots go.
long slotsChanged(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  long n = 0;
  for (int row = 78 * kZoom; row < 116 * kZoom; ++row)
    for (int col = 88 * kZoom; col < 152 * kZoom; ++col) {
      const auto i = static_cast<std::size_t>(row * kWidth + col);
      n += a[i] != b[i];
    }
  return n;
}

// Keys typed through the X server by one xdotool process reading commands
// from a pipe: a process per key would cost tens of milliseconds a frame.
class XKeys {
 public:
  bool open() {
    std::signal(SIGPIPE, SIG_IGN);
    const std::string focus =
        std::string("xdotool search --name '^") + ApplicationMain::TITLE + "$' windowfocus > /dev/null 2>&1";
    if (std::system(focus.c_str()) != 0) return false;
    pipe_ = popen("xdotool -", "w");
    return pipe_ != nullptr;
  }
  void hold(Keys k) {
    if (k.left != held_.left) send(k.left ? "keydown Left" : "keyup Left");
    if (k.right != held_.right) send(k.right ? "keydown Right" : "keyup Right");
    held_ = k;
  }
  void close() {
    if (!pipe_) return;
    hold({});
    check(pclose(pipe_) == 0, "xdotool typed every key");
    pipe_ = nullptr;
  }

 private:
  FILE* pipe_ = nullptr;
  Keys held_;
  void send(const char* command) {
    if (!pipe_) return;
    const bool ok = std::fprintf(pipe_, "%s\n", command) > 0 && std::fflush(pipe_) == 0;
    check(ok, std::string("xdotool took '") + command + "'");
  }
};

}  // namespace

int main() {
  namespace fs = std::filesystem;
  fs::path folder = smoke::freshSaveFolder("tarro_gates_smoke_");
  auto owned = std::make_unique<backend::sdl::SdlBackend>();
  backend::sdl::SdlBackend* sdl = owned.get();
  XKeys keys;
  bool typing = false, restBefore = false, sizeOk = true;
  ScriptedPlayer player;
  int frame = 0, tapAt = -1, playAt = -1;
  // Per gate: the frame it opened, and what its goal's measure was then and
  // in the frame before.
  std::vector<int> opened;
  std::vector<double> measureAt, measureBefore;
  double measure = 0, gate2Goal = 0, timeAtGate1 = 0;
  // The last still frame before each gate, and one after the last.
  std::vector<Still> still(kGates + 1);
  const auto start = std::chrono::steady_clock::now();

  int status = smoke::runGame(std::move(owned), [&] {
    ++frame;
    if (frame == 1) vorn::math::VxRandom::set_globalSeed(kSeed);
    if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > kMaxSeconds) {
      Lib::exit();
      return;
    }
    auto title = std::dynamic_pointer_cast<MenuState>(VxG::get_state());
    auto play = std::dynamic_pointer_cast<PlayState>(VxG::get_state());
    if (!play) {
      // The title takes a release once its first word has landed; a tap a
      // second until play begins.
      if (title && title->_ready && title->_wordTarro->get_y() >= 2) {
        if (!typing) {
          typing = keys.open();
          check(typing, "xdotool focused the window and took keys");
          if (!typing) Lib::exit();
        }
        if (tapAt < 0 || frame - tapAt >= 30) tapAt = frame;
        keys.hold(frame - tapAt < 3 ? Keys{false, true} : Keys{});
      }
      return;
    }
    if (playAt < 0) playAt = frame;
    const double previous = measure;
    const int32_t gates = play->_wicketsProgress;
    const double goals[kGates] = {static_cast<double>(play->_totalTries), play->_totalDistance, play->_totalTime};
    measure = goals[std::min(gates, kGates - 1)];
    for (int32_t g = static_cast<int32_t>(opened.size()); g < gates; ++g) {
      opened.push_back(frame);
      measureAt.push_back(goals[std::min(g, kGates - 1)]);
      measureBefore.push_back(previous);
      if (g == 1) {
        timeAtGate1 = play->_totalTime;
        gate2Goal = std::stod(play->_wickets[2][1]);
      }
      std::printf("gates smoke: gate %d at frame %d (%.1f s), aiming at '%s'\n", g, frame,
                  std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), player.aim.c_str());
    }
    // The listener runs after the game's step: the frame presented so far
    // shows the state of the call before, so both must be at rest.
    const bool rest = smoke::cameraAtRest();
    const int32_t k = std::min(gates, kGates);
    if (rest && restBefore && (k == 0 || frame > opened[static_cast<std::size_t>(k - 1)] + 2)) {
      int w = 0, h = 0;
      SDL_GetWindowSizeInPixels(sdl->window(), &w, &h);
      sizeOk = sizeOk && w == kWidth && h == kHeight && sdl->capturedFrame().size() == std::size_t{kWidth * kHeight};
      // Before the first gate, only once the display has appeared.
      if (sizeOk && (k > 0 || play->_totalTries > 0)) still[static_cast<std::size_t>(k)] = {frame, sdl->capturedFrame()};
    }
    restBefore = rest;

    keys.hold(player.decide(*play));
    if (gates >= kGates && still[kGates].frame > opened[kGates - 1] + 30) Lib::exit();
  });
  keys.close();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  check(status == 0, "the program ran to its end");
  check(playAt > 0, "a tap of the right arrow through the X server led from the title into play");
  check(sizeOk, "the presented frames are the 640 x 480 screen");
  check(opened.size() >= std::size_t{kGates}, "the first three gates opened (" + std::to_string(opened.size()) + ")");
  for (std::size_t g = 1; g < opened.size(); ++g)
    check(opened[g] > opened[g - 1], "gate " + std::to_string(g) + " opened on a later frame than the one before");
  if (opened.size() >= std::size_t{kGates}) {
    // Each goal met on the frame its gate opened, and not on the one before.
    const double goal[kGates] = {5, 500, gate2Goal};
    for (int g = 0; g < kGates; ++g) {
      const auto i = static_cast<std::size_t>(g);
      check(measureAt[i] >= goal[g] && measureBefore[i] < goal[g],
            "gate " + std::to_string(g) + " opened as its goal " + std::to_string(goal[g]) + " was met (" +
                std::to_string(measureBefore[i]) + " then " + std::to_string(measureAt[i]) + ")");
    }
    check(std::abs(gate2Goal - (timeAtGate1 + 20)) <= 1, "gate 1 set gate 2's goal 20 s ahead of the time (" +
                                                             std::to_string(gate2Goal) + " at time " +
                                                             std::to_string(timeAtGate1) + ")");
  }

  // Still frame k, taken before gate k (after the last gate for k = 3),
  // shows the lines up to k and none below.
  const int lineY[kGates + 1] = {78, 88, 98, 108};
  const char* lineName[kGates + 1] = {"Attempts", "Distance", "Time", "Medals"};
  for (int k = 0; k <= kGates; ++k) {
    const Still& f = still[static_cast<std::size_t>(k)];
    const std::string when = k < kGates ? "before gate " + std::to_string(k) : "after gate 2";
    if (f.frame < 0) {
      check(false, "a still frame " + when);
      continue;
    }
    for (int l = 0; l <= kGates; ++l) {
      const long n = lineText(f.px, lineY[l]);
      if (l <= k)
        check(n > 100, std::string("the ") + lineName[l] + " line shows " + when + " (" + std::to_string(n) + " px)");
      else
        check(n == 0, std::string("no ") + lineName[l] + " line " + when + " (" + std::to_string(n) + " px)");
    }
  }
  if (still[0].frame > 0 && still[kGates - 1].frame > 0 && still[kGates].frame > 0) {
    const long early = slotsChanged(still[0].px, still[kGates - 1].px);
    const long late = slotsChanged(still[kGates - 1].px, still[kGates].px);
    check(early == 0, "the wall where the medal slots go is bare before gate 2 (" + std::to_string(early) + " px)");
    // 32 slots of about 7 x 7 room pixels in the 64 x 38 area.
    check(late > 64 * 38 * kZoom * kZoom / 10, "the medal slots show after gate 2 (" + std::to_string(late) + " px)");
  }

  std::printf("gates smoke: play at frame %d; still frames %d %d %d %d; %d frames, %.1f s\n", playAt, still[0].frame,
              still[1].frame, still[2].frame, still[3].frame, frame, seconds);
  for (const auto& f : failures) std::fprintf(stderr, "gates smoke: FAILED: %s\n", f.c_str());
  fs::remove_all(folder);
  return failures.empty() ? 0 : 1;
}
