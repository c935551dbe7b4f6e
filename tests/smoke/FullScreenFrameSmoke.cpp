// The game in full screen on a 1024 x 768 screen larger than its window: the
// screen must show the room scaled 6.4 times over all of it (the fit of the
// 160 x 120 view, with no bars at this shape), and the frame read back from
// the presenting path (the window's surface or the renderer) must be that
// same picture. The X server keeps its screen in a
// file (Xvfb -fbdir), so the test sees what a player would. Once play has
// faded in, with no key held, a frame at rest must match the screen.
// Exit status 0 when all of it worked; failures are printed.

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "GameSmoke.h"
#include "SmokeSupport.h"
#include "game/states/MenuState.h"
#include "game/states/PlayState.h"
#include "platform/Lib.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "vorn/VxG.h"
#include "vorn/VxSprite.h"

using namespace platform;
using smoke::check;
using smoke::failures;
using states::MenuState;
using states::PlayState;
using vorn::VxG;

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kMaxFrames = 900;
// The corridor's floor: room row 72 light, row 73 darker, across the room.
constexpr uint32_t kFloorLight = 0xFFAC8456u, kFloorDark = 0xFF8C6440u;

// The X server's screen as 0xFFRRGGBB pixels, from the window dump it keeps
// in the folder; empty when it cannot be read as a 32-bit true-colour image.
std::vector<uint32_t> readScreen(int& width, int& height) {
  // A second run of the test, through the other presenting path, names its own folder.
  const char* folder = std::getenv("SMOKE_SCREEN_DIR");
  std::ifstream in(std::string(folder ? folder : SCREEN_DIR) + "/Xvfb_screen0", std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 100) return {};
  auto field = [&](int i) {  // the header's fields are big-endian
    const unsigned char* p = &bytes[static_cast<std::size_t>(i) * 4];
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
           p[3];
  };
  const uint32_t headerSize = field(0), w = field(4), h = field(5), byteOrder = field(7), bits = field(11),
                 line = field(12), colours = field(19);
  if (bits != 32 || field(14) != 0xFF0000u || field(15) != 0xFF00u || field(16) != 0xFFu) return {};
  const std::size_t start = headerSize + std::size_t{colours} * 12;
  if (w == 0 || h == 0 || line < w * 4 || start + std::size_t{line} * h > bytes.size()) return {};
  std::vector<uint32_t> px(std::size_t{w} * h);
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) {
      const unsigned char* p = &bytes[start + std::size_t{y} * line + std::size_t{x} * 4];
      const uint32_t v = byteOrder == 0 ? (uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0])
                                        : (uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]);
      px[std::size_t{y} * w + x] = v | 0xFF000000u;
    }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return px;
}

// Rows of the picture wholly in one colour, across its full width.
bool rowIs(const std::vector<uint32_t>& px, int row, uint32_t colour) {
  for (int x = 0; x < kWidth; ++x)
    if ((px[static_cast<std::size_t>(row * kWidth + x)] | 0xFF000000u) != colour) return false;
  return true;
}

}  // namespace

int main() {
  namespace fs = std::filesystem;
  fs::path folder = smoke::freshSaveFolder("tarro_full_screen_smoke_");
  auto owned = std::make_unique<backend::sdl::SdlBackend>();
  backend::sdl::SdlBackend* sdl = owned.get();
  int frame = 0, tapAt = -1, playAt = -1, restFrames = 0, matchedAt = -1;
  int outWidth = 0, outHeight = 0, screenWidth = 0, screenHeight = 0;
  std::vector<uint32_t> shown, screen;
  long differ = -1;

  int status = smoke::runGame(std::move(owned), [&] {
    ++frame;
    auto title = std::dynamic_pointer_cast<MenuState>(VxG::get_state());
    auto play = std::dynamic_pointer_cast<PlayState>(VxG::get_state());
    if (!play) {
      if (title && title->_ready && title->_wordTarro->get_y() >= 2 && (tapAt < 0 || frame - tapAt >= 30)) {
        tapAt = frame;
        smoke::pushKey(sdl->window(), SDL_KEYDOWN, SDL_SCANCODE_RIGHT, SDLK_RIGHT);
      }
      if (tapAt > 0 && frame == tapAt + 3) smoke::pushKey(sdl->window(), SDL_KEYUP, SDL_SCANCODE_RIGHT, SDLK_RIGHT);
    } else {
      if (playAt < 0) playAt = frame;
      // The frame presented so far shows the state of the call before: both at rest.
      restFrames = smoke::cameraAtRest() ? restFrames + 1 : 0;
      if (restFrames >= 2) {
        SDL_GetWindowSizeInPixels(sdl->window(), &outWidth, &outHeight);
        shown = sdl->capturedFrame();
        screen = readScreen(screenWidth, screenHeight);
        // The screen follows the present a little later: a few tries.
        if (shown.size() == screen.size()) {
          differ = 0;
          for (std::size_t i = 0; i < shown.size(); ++i) differ += (shown[i] | 0xFF000000u) != screen[i];
          if (differ == 0) {
            matchedAt = frame;
            Lib::exit();
          }
        }
        if (restFrames > 60) Lib::exit();
      }
    }
    if (frame >= kMaxFrames) Lib::exit();
  });

  check(status == 0, "the program ran to its end");
  check(playAt > 0, "a tap of the right arrow on the title led into play");
  check(screenWidth == kWidth && screenHeight == kHeight, "the X server's screen was read as 1024 x 768 (" +
                                                              std::to_string(screenWidth) + " x " +
                                                              std::to_string(screenHeight) + ")");
  check(outWidth == kWidth && outHeight == kHeight, "the window draws the whole screen (" +
                                                        std::to_string(outWidth) + " x " + std::to_string(outHeight) +
                                                        ")");
  check(matchedAt > 0, "the frame read back is the picture on the screen (" + std::to_string(differ) +
                           " pixels differ in the last try)");
  if (screen.size() == std::size_t{kWidth} * kHeight) {
    // At 6.4 screen pixels a room pixel, room row 72 covers screen rows 461
    // to 466 and row 73 rows 467 to 473, over the whole width.
    for (int row = 455; row < 480; ++row) {
      const bool light = row >= 461 && row <= 466, dark = row >= 467 && row <= 473;
      check(rowIs(screen, row, kFloorLight) == light,
            "screen row " + std::to_string(row) + (light ? " is" : " is not") + " the floor's light row across");
      check(rowIs(screen, row, kFloorDark) == dark,
            "screen row " + std::to_string(row) + (dark ? " is" : " is not") + " the floor's dark row across");
    }
  }
  std::printf("full screen smoke: play at frame %d, the read-back matched the screen at frame %d\n", playAt,
              matchedAt);
  for (const auto& f : failures) std::fprintf(stderr, "full screen smoke: FAILED: %s\n", f.c_str());
  fs::remove_all(folder);
  return failures.empty() ? 0 : 1;
}
