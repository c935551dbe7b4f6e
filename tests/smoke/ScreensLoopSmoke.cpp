// The title and results screens in the real window, with real keys: the
// title appears after the credits, a tap of the right arrow fades it into
// play, the end of the game brings the results screen, and holding right
// there fills its bar and fades back to a title that shows the saved
// progress. Keys are typed through the X server (xdotool) when it is
// installed, else pushed as SDL key events; the save folder is a fresh one.
//
// Reaching the end of play by playing takes far too long for a smoke test:
// a few frames into play this one calls the play state's end of the game.
// Exit status 0 when all of it worked; failures are printed.

#include <SDL.h>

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
#include "game/states/GameOverState.h"
#include "game/states/MenuState.h"
#include "game/states/PlayState.h"
#include "platform/Lib.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "vorn/VxG.h"
#include "vorn/VxSprite.h"
#include "vorn/text/VxText.h"

using namespace platform;
using smoke::check;
using smoke::failures;
using states::GameOverState;
using states::MenuState;
using states::PlayState;
using vorn::VxG;

namespace {

// About 50 s: the whole loop takes some 25.
constexpr int kMaxFrames = 1500;
constexpr uint32_t kExitBar = 0xFFCF1742u;

bool haveXdotool() { return std::system("command -v xdotool > /dev/null 2>&1") == 0; }

// The right arrow down or up, through the X server as a user's key comes, or
// into SDL's queue.
void rightArrow(bool viaX, SDL_Window* window, bool down) {
  if (viaX) {
    std::string command = std::string("xdotool search --name '^") + ApplicationMain::TITLE + "$' windowfocus " +
                          (down ? "keydown" : "keyup") + " Right";
    check(std::system(command.c_str()) == 0, std::string("xdotool typed right ") + (down ? "down" : "up"));
  } else {
    smoke::pushKey(window, down ? SDL_KEYDOWN : SDL_KEYUP, SDL_SCANCODE_RIGHT, SDLK_RIGHT);
  }
}

// The share of the presented frame in exactly this colour.
double share(const std::vector<uint32_t>& px, uint32_t colour) {
  if (px.empty()) return 0;
  long n = 0;
  for (uint32_t p : px) n += (p | 0xFF000000u) == colour;
  return static_cast<double>(n) / static_cast<double>(px.size());
}

// The title's first word has landed and its fade-in is long over.
bool titleSettled(const runtime::Ref<MenuState>& title) {
  return title && title->_ready && title->_wordDeda->get_y() >= 47;
}

}  // namespace

int main() {
  namespace fs = std::filesystem;
  fs::path folder = smoke::freshSaveFolder("tarro_screens_smoke_");
  const bool viaX = haveXdotool();
  auto owned = std::make_unique<backend::sdl::SdlBackend>();
  backend::sdl::SdlBackend* sdl = owned.get();
  int frame = 0, phase = 0, mark = 0;
  int titleAt = -1, playAt = -1, resultsAt = -1, titleAgainAt = -1;
  double titleBlue = 0, resultsWhite = 0, barBefore = 0, barFill = 0, titleGold = 0;

  int status = smoke::runGame(std::move(owned), [&] {
    ++frame;
    // Frames presented so far were rendered before this listener ran.
    const std::vector<uint32_t>& shown = sdl->capturedFrame();
    auto title = std::dynamic_pointer_cast<MenuState>(VxG::get_state());
    auto play = std::dynamic_pointer_cast<PlayState>(VxG::get_state());
    auto results = std::dynamic_pointer_cast<GameOverState>(VxG::get_state());
    switch (phase) {
      case 0:  // the first title, once both words are in: a tap of right
        if (titleAt < 0 && titleSettled(title)) {
          titleAt = frame;
          titleBlue = share(shown, MenuState::COL_BLU_1);
          rightArrow(viaX, sdl->window(), true);
        }
        if (titleAt > 0 && frame == titleAt + 3) rightArrow(viaX, sdl->window(), false);
        if (play) {
          playAt = frame;
          phase = 1;
        }
        break;
      case 1:  // play: a few frames after its fade-in, the end of the game
        if (play && !play->_fadingIn && mark == 0) mark = frame;
        if (play && mark && frame == mark + 10) play->endGame();
        if (results) {
          resultsAt = frame;
          phase = 2;
        }
        break;
      case 2:  // results: after the wait, right held until the fade begins
        if (!results) break;
        if (results->_exitText->get_alive() && mark < resultsAt) {
          mark = frame;
          resultsWhite = share(shown, 0xFFFFFFFFu);
          barBefore = share(shown, kExitBar);
          rightArrow(viaX, sdl->window(), true);
        }
        if (mark > resultsAt && barFill == 0 && results->_exitHoldTime > 1.3)
          barFill = share(shown, kExitBar);
        if (mark > resultsAt && results->_exitHoldTime > GameOverState::TIME_TO_RESET) {
          rightArrow(viaX, sdl->window(), false);
          phase = 3;
        }
        break;
      case 3:  // the title again, with the progress the results saved
        if (titleSettled(title)) {
          if (titleAgainAt < 0) titleAgainAt = frame;
          if (frame == titleAgainAt + 5) {
            titleGold = share(shown, MenuState::COL_GLD_1);
            check(!title->_devGroup, "the second title shows no credits");
            check(title->_save && title->_resetBar, "the second title shows the save icon and the erase bar");
            Lib::exit();
          }
        }
        break;
    }
    if (frame >= kMaxFrames) Lib::exit();
  });

  check(status == 0, "the program ran to its end");
  check(titleAt > 0, "the title screen appeared and its words landed");
  // The blue words: a large share of the window.
  // The words' lightest colour fills about 4 % of the frame, the results'
  // white two thirds.
  check(titleBlue > 0.03, "the window shows the blue title words (share " + std::to_string(titleBlue) + ")");
  check(playAt > titleAt, "a tap of the right arrow on the title led into play");
  check(resultsAt > playAt, "the end of the game led to the results screen");
  check(resultsWhite > 0.6,
        "the window shows the results screen's white background (share " + std::to_string(resultsWhite) + ")");
  // The picture has the bar's red too: what counts is what the hold added. At
  // 1.3 of 1.5 s most of the bottom twelfth, less the hint's letters.
  check(barFill - barBefore > 0.05, "holding right filled the exit bar in the window (share " +
                                        std::to_string(barBefore) + " to " + std::to_string(barFill) + ")");
  check(titleAgainAt > resultsAt, "holding right on the results screen led back to the title");
  check(titleGold > 0.03,
        "the second title shows the gold words of a begun game (share " + std::to_string(titleGold) + ")");
  std::printf("screens smoke (%s): title at frame %d, play at %d, results at %d, title again at %d\n",
              viaX ? "keys through the X server" : "keys pushed into SDL", titleAt, playAt, resultsAt, titleAgainAt);
  for (const auto& f : failures) std::fprintf(stderr, "screens smoke: FAILED: %s\n", f.c_str());
  fs::remove_all(folder);
  return failures.empty() ? 0 : 1;
}
