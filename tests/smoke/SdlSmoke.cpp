// Opens the real SDL window through Lib::create, types a key with a real SDL
// key event, reads back one presented frame and quits on SIGTERM. Exit status 0 when all
// of it worked; the failures are printed.

#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "SmokeSupport.h"
#include "platform/Lib.h"
#include "platform/ProcessEntry.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/events/KeyboardEvent.h"

using namespace platform;

namespace {

constexpr uint32_t kStageColor = 0x3366CC;
constexpr int kMaxFrames = 300;

using smoke::check;
using smoke::failures;

// The key this program presses.
void pushKey(SDL_Window* window, Uint32 type) { smoke::pushKey(window, type, SDL_SCANCODE_Q, SDLK_q, KMOD_LSHIFT); }

}  // namespace

int main() {
  auto owned = std::make_unique<backend::sdl::SdlBackend>();
  backend::sdl::SdlBackend* sdl = owned.get();

  int frame = 0;
  int32_t firstTimer = 0, timerAt16 = 0;
  std::vector<std::pair<int32_t, int32_t>> downs, ups;  // (charCode, keyCode)
  bool frameChecked = false;
  int signalledAt = 0;

  int status = ProcessEntry::run(std::move(owned), nullptr, [&] {
    Lib::setPackage("ZORV", "VornSmoke", "org.vorn.smoke", "1.0");
    Lib::create(
        [&] {
          Ref<display::Stage> stage = Lib::stage();
          check(stage && stage->get_stageWidth() == 160 && stage->get_stageHeight() == 120,
                "the stage has the window's drawable size");
          sdl->captureFrames(true);
          stage->addEventListener(events::KeyboardEvent::KEY_DOWN, [&](const Ref<events::Event>& e) {
            auto k = std::dynamic_pointer_cast<events::KeyboardEvent>(e);
            downs.emplace_back(k->charCode, k->keyCode);
          });
          stage->addEventListener(events::KeyboardEvent::KEY_UP, [&](const Ref<events::Event>& e) {
            auto k = std::dynamic_pointer_cast<events::KeyboardEvent>(e);
            ups.emplace_back(k->charCode, k->keyCode);
          });
          stage->addEventListener(events::Event::ENTER_FRAME, [&](const Ref<events::Event>&) {
            ++frame;
            if (frame == 1) firstTimer = Lib::getTimer();
            if (frame == 16) timerAt16 = Lib::getTimer();
            if (frame == 2) pushKey(sdl->window(), SDL_KEYDOWN);
            if (frame == 4) pushKey(sdl->window(), SDL_KEYUP);
            // Frames presented so far were rendered before this listener ran: check one.
            if (frame >= 3 && !frameChecked && !sdl->capturedFrame().empty()) {
              const auto& px = sdl->capturedFrame();
              frameChecked = true;
              check(px.size() == 160u * 120u, "the presented frame has the stage size");
              uint32_t want = 0xFF000000u | kStageColor;
              int wrong = 0;
              for (uint32_t p : px) wrong += (p | 0xFF000000u) != want;
              if (wrong) {
                char text[96];
                std::snprintf(text, sizeof text, "%d presented pixels are not the stage colour (first %08X)", wrong,
                              px[0]);
                check(false, text);
              }
            }
            // Quit as the OS asks a program to: SDL turns SIGTERM into a quit request.
            if (frame >= 16 && frameChecked && !ups.empty() && signalledAt == 0) {
              signalledAt = frame;
              std::raise(SIGTERM);
            }
            if (frame >= kMaxFrames) Lib::exit();
          });
        },
        160, 120, 30, kStageColor, 0, "Vorn smoke test");
  });

  check(status == 0, "the program ran to its end");
  check(frameChecked, "a presented frame was read back");
  check(downs == std::vector<std::pair<int32_t, int32_t>>{{113, 81}}, "one keyDown with (113, 81) for Shift+Q");
  check(ups == std::vector<std::pair<int32_t, int32_t>>{{113, 81}}, "one keyUp with the same pair");
  // Iterations wait for their deadlines: 15 periods at 30 a second take about 500 ms.
  check(frame >= 16 && timerAt16 - firstTimer >= 15 * 33 - 34, "iterations follow the frame rate");
  check(signalledAt > 0 && frame <= signalledAt + 2, "SIGTERM ended the loop as a quit request");
  for (const auto& f : failures) std::fprintf(stderr, "smoke: FAILED: %s\n", f.c_str());
  if (failures.empty()) std::printf("smoke: window, key, frame and quit all worked (%d frames)\n", frame);
  return failures.empty() ? 0 : 1;
}
