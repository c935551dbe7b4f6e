// The game in the real window, as a player reaches play: a released right
// arrow on the title screen leads into play, and once the opening fade is
// over, holding right and then left moves the runner right and then back past
// where it started in the presented frames. Keys go through SDL's own event
// queue; the save folder is a fresh one. Exit status 0 when all of it worked;
// failures are printed.

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameSmoke.h"
#include "SmokeSupport.h"
#include "game/objects/Player.h"
#include "game/states/PlayState.h"
#include "platform/Lib.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "vorn/VxG.h"

using namespace platform;
using smoke::check;
using smoke::failures;
using vorn::VxG;

namespace {

constexpr int kMaxFrames = 600;
// Steps after the fade-in: right is held from the first to the second, left
// from the second to the third. Left is held long: from full speed the runner
// takes as many steps to turn as it took to get there, and as many again to
// be back where the turn began.
constexpr int kRight = 3, kLeft = 12, kEnd = 40;
// The light armour shade of the runner.
constexpr uint32_t kArmour = 0xFF6EA9E0u;

void pushRight(SDL_Window* window, Uint32 type) { smoke::pushKey(window, type, SDL_SCANCODE_RIGHT, SDLK_RIGHT); }
void pushLeft(SDL_Window* window, Uint32 type) { smoke::pushKey(window, type, SDL_SCANCODE_LEFT, SDLK_LEFT); }

// The mean column of the armour's pixels in a presented frame; none without any.
// The frame is the window's drawable, which may be larger than the stage.
std::optional<double> armourColumn(SDL_Window* window, const std::vector<uint32_t>& px) {
  int width = 0, height = 0;
  SDL_GetWindowSizeInPixels(window, &width, &height);
  if (width <= 0) return std::nullopt;
  double sum = 0;
  long count = 0;
  for (size_t i = 0; i < px.size(); ++i)
    if ((px[i] | 0xFF000000u) == kArmour) {
      sum += static_cast<double>(i % static_cast<size_t>(width));
      ++count;
    }
  if (count == 0) return std::nullopt;
  return sum / static_cast<double>(count);
}

}  // namespace

int main() {
  namespace fs = std::filesystem;
  fs::path folder = smoke::freshSaveFolder("tarro_steer_smoke_");
  auto owned = std::make_unique<backend::sdl::SdlBackend>();
  backend::sdl::SdlBackend* sdl = owned.get();
  int frame = 0, playFrame = -1;
  std::optional<double> rest, afterRight, afterLeft;
  bool alive = false;

  int status = smoke::runGame(std::move(owned), [&] {
    ++frame;
    auto play = std::dynamic_pointer_cast<states::PlayState>(VxG::get_state());
    // A tap a second on the title screen, which ignores input during
    // the credits of the first visit and before its first word lands.
    if (!play && frame >= 90 && frame % 30 == 0) pushRight(sdl->window(), SDL_KEYDOWN);
    if (!play && frame >= 90 && frame % 30 == 3) pushRight(sdl->window(), SDL_KEYUP);
    if (play && playFrame < 0 && !play->_fadingIn) playFrame = frame;
    if (playFrame > 0) {
      const int t = frame - playFrame;
      // Frames presented so far were rendered before this listener ran.
      if (t == kRight) {
        rest = armourColumn(sdl->window(), sdl->capturedFrame());
        // The run's random limit out of reach: no explosion and respawn in the middle.
        play->_thisRunDistLimit = 1e9;
        pushRight(sdl->window(), SDL_KEYDOWN);
      }
      if (t == kLeft) {
        afterRight = armourColumn(sdl->window(), sdl->capturedFrame());
        pushRight(sdl->window(), SDL_KEYUP);
        pushLeft(sdl->window(), SDL_KEYDOWN);
      }
      if (t == kEnd) {
        afterLeft = armourColumn(sdl->window(), sdl->capturedFrame());
        alive = play->_player->get_alive();
        pushLeft(sdl->window(), SDL_KEYUP);
        Lib::exit();
      }
    }
    if (frame >= kMaxFrames) Lib::exit();
  });

  check(status == 0, "the program ran to its end");
  check(playFrame > 0, "a released right arrow on the title screen led into play");
  check(rest.has_value(), "the runner shows in the window at rest");
  check(rest && afterRight && *afterRight > *rest + 4, "holding right moved the runner right in the window");
  check(alive, "the runner was still on its first run");
  check(rest && afterLeft && *afterLeft < *rest - 4, "holding left moved it back left, past where it started");
  std::printf("steer smoke: play at frame %d; runner column %.1f, %.1f after right, %.1f after left\n", playFrame,
              rest.value_or(-1), afterRight.value_or(-1), afterLeft.value_or(-1));
  for (const auto& f : failures) std::fprintf(stderr, "steer smoke: FAILED: %s\n", f.c_str());
  fs::remove_all(folder);
  return failures.empty() ? 0 : 1;
}
