// A real key press in the SDL window, under a virtual X server, must reach the
// engine's keyboard through the stage: Q goes down and up, and the keyboard,
// updated once a frame as the game's step does, reports it just pressed, held,
// just released and released. The key is typed through the X server with
// xdotool when it is installed, else pushed as an SDL key event. Exit status 0
// when all of it worked; the failures are printed.

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "SmokeSupport.h"
#include "platform/Lib.h"
#include "platform/ProcessEntry.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "vorn/Statics.h"
#include "vorn/VxG.h"
#include "vorn/input/keyboard/VxKey.h"
#include "vorn/input/keyboard/VxKeyList.h"
#include "vorn/input/keyboard/VxKeyboard.h"

using namespace platform;
using runtime::make;
using vorn::VxG;
using vorn::input::keyboard::VxKey;
using vorn::input::keyboard::VxKeyboard;

namespace {

constexpr int kMaxFrames = 300;
constexpr const char* kTitle = "Vorn key smoke test";

using smoke::check;
using smoke::failures;

bool haveXdotool() { return std::system("command -v xdotool > /dev/null 2>&1") == 0; }

// Through the X server, as a user's key press comes: focus our window, then the key.
bool typeThroughX(const char* action) {
  std::string command = std::string("xdotool search --name '^") + kTitle + "$' windowfocus " + action + " q";
  return std::system(command.c_str()) == 0;
}

// The key this program presses.
void pushKey(SDL_Window* window, Uint32 type) { smoke::pushKey(window, type, SDL_SCANCODE_Q, SDLK_q); }

}  // namespace

int main() {
  auto owned = std::make_unique<backend::sdl::SdlBackend>();
  backend::sdl::SdlBackend* sdl = owned.get();
  const bool viaX = haveXdotool();

  int frame = 0;
  int downAt = 0, upAt = 0;
  std::vector<int32_t> states;  // Q's state after each frame's update, repeats folded
  bool sawJustPressed = false, sawHeld = false, sawJustReleased = false;

  int status = ProcessEntry::run(std::move(owned), [] { vorn::initStatics(); }, [&] {
    Lib::create(
        [&] {
          VxG::keys = make<VxKeyboard>();
          Lib::stage()->addEventListener(events::Event::ENTER_FRAME, [&](const Ref<events::Event>&) {
            ++frame;
            VxKeyboard& keys = *VxG::keys;
            keys.update();
            int32_t q = (*keys._keyList)[VxKey::Q]->current;
            if (states.empty() || states.back() != q) states.push_back(q);
            sawJustPressed |= keys.justPressed->get_Q() && keys.firstJustPressed() == "Q";
            sawHeld |= q == 1 && keys.pressed->get_Q();
            sawJustReleased |= keys.justReleased->get_Q();

            if (frame == 3) {
              check(!viaX || typeThroughX("keydown"), "xdotool typed the key down");
              if (!viaX) pushKey(sdl->window(), SDL_KEYDOWN);
            }
            if (q == 1 && downAt == 0) downAt = frame;
            // Release once the keyboard has seen the key held.
            if (downAt && frame == downAt + 3) {
              check(!viaX || typeThroughX("keyup"), "xdotool typed the key up");
              if (!viaX) pushKey(sdl->window(), SDL_KEYUP);
            }
            if (downAt && q == 0 && upAt == 0) upAt = frame;
            if (upAt && frame >= upAt + 2) Lib::exit();
            if (frame >= kMaxFrames) Lib::exit();
          });
        },
        160, 120, 30, 0x000000, 0, kTitle);
  });

  check(status == 0, "the program ran to its end");
  check(states == std::vector<int32_t>{0, 2, 1, -1, 0}, "Q went 0, 2, 1, -1, 0 over the frames");
  check(sawJustPressed, "justPressed.Q held in one frame");
  check(sawHeld, "pressed.Q held while the key was down");
  check(sawJustReleased, "justReleased.Q held after the release");
  std::string seen;
  for (int32_t s : states) seen += std::to_string(s) + " ";
  for (const auto& f : failures) std::fprintf(stderr, "key smoke: FAILED: %s (states: %s)\n", f.c_str(), seen.c_str());
  if (failures.empty())
    std::printf("key smoke: the keyboard saw Q pressed and released %s (%d frames)\n",
                viaX ? "through the X server" : "from a pushed SDL event", frame);
  VxG::keys = nullptr;
  return failures.empty() ? 0 : 1;
}
