// The volume tray in the real window, with the real keys, sound output and save
// folder. Two runs of the game, each in a process of its own, share a fresh
// save folder: the first releases MINUS, hears the beep, sees the tray at the
// top of the window and lets it slide away; the second starts with the volume
// the first one saved. Exit status 0 when all of it worked; failures are printed.

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/DefaultAssetLibrary.h"
#include "SmokeSupport.h"
#include "platform/Lib.h"
#include "platform/ProcessEntry.h"
#include "platform/assets/Assets.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/media/SoundChannel.h"
#include "vorn/Statics.h"
#include "vorn/VxG.h"
#include "vorn/VxGame.h"
#include "vorn/system/VxSound.h"
#include "vorn/system/frontEnds/CameraFrontEnd.h"
#include "vorn/system/frontEnds/SoundFrontEnd.h"
#include "vorn/system/ui/VxSoundTray.h"

using namespace platform;
using vorn::VxG;

namespace {

constexpr uint32_t kBackground = 0xFF336699;
constexpr int kMaxFrames = 300;

using smoke::check;
using smoke::failures;

// The key this program presses.
void pushKey(SDL_Window* window, Uint32 type) { smoke::pushKey(window, type, SDL_SCANCODE_MINUS, SDLK_MINUS); }

int channel(uint32_t argb, int shift) { return int((argb >> shift) & 0xFF); }

// The presented frame shows the tray at the top centre: the half-dark panel,
// nine lit bars and the tenth at half strength.
void checkTrayPixels(const std::vector<uint32_t>& px, int width) {
  auto at = [&](int x, int y) { return px[size_t(y) * size_t(width) + size_t(x)] | 0xFF000000u; };
  check(at(230, 5) == kBackground, "left of the tray the window shows the game");
  uint32_t panel = at(250, 5);
  bool halfDark = true;
  for (int shift : {0, 8, 16}) {
    double ratio = channel(panel, shift) / double(channel(kBackground, shift));
    halfDark = halfDark && ratio > 0.4 && ratio < 0.6;
  }
  check(halfDark, "the tray's panel darkens the top centre of the window by half");
  check(at(261, 29) == 0xFFFFFFFFu, "the first bar is lit");
  check(at(357, 13) == 0xFFFFFFFFu, "the ninth bar is lit");
  // Half white over the panel, channel by channel.
  bool half = true;
  for (int shift : {0, 8, 16}) {
    double want = 0.5 * 255 + 0.5 * channel(panel, shift);
    half = half && std::fabs(channel(at(369, 11), shift) - want) <= 3;
  }
  check(half, "the tenth bar shows at half strength");
}

// One run of the game in the real window; `first` releases MINUS.
int runGame(bool first) {
  auto owned = std::make_unique<backend::sdl::SdlBackend>();
  backend::sdl::SdlBackend* sdl = owned.get();
  int frame = 0, keyUpAt = 0, shownFrames = 0;
  bool trayChecked = false, slidAway = false, volumeChecked = false;
  double beepPeak = 0;
  std::string driver = "none: the platform mixes without a device";
  runtime::Ref<vorn::VxGame> game;

  int status = ProcessEntry::run(std::move(owned), [] { vorn::initStatics(); }, [&] {
    Lib::setPackage("ZORV", "VornTraySmoke", "org.vorn.traysmoke", "1.0");
    assets::Assets::setDefaultLibraryFactory([] { return make<game::DefaultAssetLibrary>(); });
    Lib::create(
        [&] {
          sdl->captureFrames(true);
          game = make<vorn::VxGame>(160, 120, nullptr, 4.0, 30, 30, true);
          Lib::current()->addChild(game);
          VxG::cameras->set_bgColor(kBackground);
          Lib::stage()->addEventListener(events::Event::ENTER_FRAME, [&](const Ref<events::Event>&) {
            ++frame;
            auto tray = game->soundTray;
            if (!first) {
              if (frame == 3) {
                check(std::fabs(VxG::sound->get_volume() - 0.9) < 1e-9, "the restarted game has the saved volume 0.9");
                check(!VxG::sound->muted, "the restarted game is not muted");
                volumeChecked = true;
                Lib::exit();
              }
              return;
            }
            if (frame == 5) {
              if (const char* name = SDL_GetCurrentAudioDriver()) driver = name;
              pushKey(sdl->window(), SDL_KEYDOWN);
            }
            if (frame == 8) {
              pushKey(sdl->window(), SDL_KEYUP);
              keyUpAt = frame;
            }
            // The beep's channel, while it plays.
            const auto& sounds = VxG::sound->list->members;
            for (size_t i = 0; sounds && i < sounds->size(); ++i) {
              const auto& sound = (*sounds)[i];
              if (sound && sound->_channel) beepPeak = std::max(beepPeak, sound->_channel->get_leftPeak());
            }
            if (tray->active && tray->get_y() == 0) ++shownFrames;
            // Frames presented so far were rendered before this listener ran.
            if (shownFrames == 4 && !trayChecked && !sdl->capturedFrame().empty()) {
              trayChecked = true;
              check(Lib::stage()->get_stageWidth() == 640, "the window is 640 wide");
              checkTrayPixels(sdl->capturedFrame(), Lib::stage()->get_stageWidth());
            }
            if (trayChecked && !tray->active && !slidAway) {
              slidAway = true;
              Lib::exit();
            }
            if (frame >= kMaxFrames) Lib::exit();
          });
        },
        640, 480, 30, 0, 0, "Vorn tray smoke");
    game = nullptr;
  });

  check(status == 0, "the program ran to its end");
  if (first) {
    check(keyUpAt > 0, "the key was sent");
    check(trayChecked, "the tray was seen in a presented frame");
    check(slidAway, "the tray slid away");
    check(beepPeak > 0.01, "the beep was mixed into the output");
    std::printf("tray smoke: beep peak %.3f through the audio driver \"%s\"\n", beepPeak, driver.c_str());
  } else {
    check(volumeChecked, "the restarted game read its settings");
  }
  for (const auto& f : failures) std::fprintf(stderr, "tray smoke (%s run): FAILED: %s\n", first ? "first" : "second", f.c_str());
  return failures.empty() ? 0 : 1;
}

// Each run in its own process: a real restart, with nothing kept in memory.
int inChild(bool first) {
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    int rc = runGame(first);
    std::fflush(nullptr);  // _exit flushes nothing
    _exit(rc);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return 1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main() {
  namespace fs = std::filesystem;
  fs::path folder = smoke::freshSaveFolder("vorn_tray_smoke_");
  int first = inChild(true);
  bool saved = false;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) saved = saved || entry.path().filename() == "vorn.slot";
  if (!saved) std::fprintf(stderr, "tray smoke: FAILED: no settings slot was written\n");
  int second = first == 0 ? inChild(false) : 1;
  fs::remove_all(folder);
  bool ok = first == 0 && saved && second == 0;
  if (ok) std::printf("tray smoke: the volume key beeped, showed the tray and the volume survived a restart\n");
  return ok ? 0 : 1;
}
