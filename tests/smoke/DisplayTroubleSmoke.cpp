// The program when its display misbehaves, each run a process of its own with
// a fresh save folder:
// - started with no display at all, it ends at once with one line naming
//   DISPLAY and WAYLAND_DISPLAY and a status other than 0;
// - with its X server killed under it, in play or the moment a save's
//   temporary file appears, it ends within a few seconds with a status other
//   than 0, and the slot it was saving reads whole.
// The X servers are this program's own (Xvfb), so that it can kill them; keys
// are typed through them with xdotool. Failures are printed; exit status 0
// when all of it worked.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "SmokeSupport.h"
#include "platform/storage/SlotCodec.h"

namespace {

namespace fs = std::filesystem;
using smoke::check;
using smoke::failures;
using smoke::firstLine;
using smoke::waitExit;

// How long the program may take to end once its display is gone.
constexpr double kEndSeconds = 5;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The program with these variables set (a value) or unset (none), its
// standard error into `errors`.
pid_t startProgram(const std::vector<std::pair<const char*, std::optional<std::string>>>& env,
                   const fs::path& errors) {
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    for (const auto& [name, value] : env) {
      if (value)
        setenv(name, value->c_str(), 1);
      else
        unsetenv(name);
    }
    int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) dup2(fd, STDERR_FILENO);
    execl(TARRO_ZEDU, TARRO_ZEDU, static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

void stop(pid_t pid) {
  if (pid > 0 && waitExit(pid, 0) == -1) {
    kill(pid, SIGKILL);
    waitExit(pid, 10);
  }
}

// An X server of this program's own on a free display; its number is empty
// when it did not start.
struct XServer {
  pid_t pid = -1;
  std::string display;

  XServer() {
    int ready[2];
    if (pipe(ready) != 0) return;
    pid = fork();
    if (pid == 0) {
      close(ready[0]);
      int null = open("/dev/null", O_WRONLY);
      if (null >= 0) dup2(null, STDERR_FILENO);
      const std::string fd = std::to_string(ready[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(ready[1]);
    // The server writes its display number once it accepts clients.
    std::string number;
    pollfd p{ready[0], POLLIN, 0};
    char c = 0;
    while (pid > 0 && poll(&p, 1, 20000) == 1 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    if (!number.empty()) display = ":" + number;
  }
  ~XServer() { kill(); }
  void kill() {
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    stop(pid);
    pid = -1;
    // Killed, it leaves its lock and socket behind.
    if (display.empty()) return;
    const std::string number = display.substr(1);
    std::error_code ignored;
    fs::remove("/tmp/.X" + number + "-lock", ignored);
    fs::remove("/tmp/.X11-unix/X" + number, ignored);
  }
};

// Runs an xdotool command line against the display.
std::string xdotool(const std::string& display, const std::string& command) {
  return firstLine("DISPLAY=" + display + " timeout 20 xdotool " + command + " 2>/dev/null");
}

void checkNoDisplay(const fs::path& folder) {
  const fs::path errors = folder / "no-display.err";
  pid_t pid = startProgram({{"DISPLAY", std::nullopt},
                            {"WAYLAND_DISPLAY", std::nullopt},
                            {"SDL_VIDEODRIVER", std::nullopt},
                            {"XDG_DATA_HOME", folder.string()}},
                           errors);
  const int status = waitExit(pid, 10);
  check(status != -1, "with no display the program ends at once");
  check(status != 0 && status != 127, "with no display the status is not 0 (" + std::to_string(status) + ")");
  const std::string said = readFile(errors);
  check(said.find('\n') == said.size() - 1, "with no display the program says one line (" + said + ")");
  check(said.find("DISPLAY") != std::string::npos && said.find("WAYLAND_DISPLAY") != std::string::npos,
        "the line names DISPLAY and WAYLAND_DISPLAY (" + said + ")");
  stop(pid);
}

// Waits for the watched folder to gain a file whose name holds `part`.
bool awaitCreation(int inotify, const std::string& part, double seconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  alignas(inotify_event) char buffer[4096];
  while (std::chrono::steady_clock::now() < until) {
    pollfd p{inotify, POLLIN, 0};
    if (poll(&p, 1, 50) != 1) continue;
    ssize_t n = read(inotify, buffer, sizeof buffer);
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->len && std::strstr(event->name, part.c_str())) return true;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  return false;
}

// Kills the X server under the program in play, or the moment the volume
// tray's save makes its temporary file.
void checkDisplayLost(const fs::path& folder, bool duringSave) {
  const std::string name = duringSave ? "killed during a save" : "killed in play";
  const fs::path data = folder / (duringSave ? "save" : "play");
  const fs::path slots = data / "ZORV" / "TarroDeda";
  fs::create_directories(slots);
  XServer x;
  check(!x.display.empty(), name + ": Xvfb started");
  if (x.display.empty()) return;
  const fs::path errors = folder / (duringSave ? "save.err" : "play.err");
  pid_t pid = startProgram({{"DISPLAY", x.display}, {"XDG_DATA_HOME", data.string()}}, errors);
  const std::string window = xdotool(x.display, "search --sync --name '^Tarro Zedu$'");
  check(!window.empty(), name + ": the window appeared");
  if (window.empty()) {
    stop(pid);
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  if (duringSave) {
    int inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    inotify_add_watch(inotify, slots.c_str(), IN_CREATE);
    // The tray shows the volume, slides away and saves it.
    xdotool(x.display, "windowfocus --sync " + window + " key minus");
    const bool saving = awaitCreation(inotify, ".tmp-", 20);
    check(saving, name + ": the volume's save began");
    x.kill();
    close(inotify);
  } else {
    x.kill();
  }
  const int status = waitExit(pid, kEndSeconds);
  check(status != -1, name + ": the program ended within " + std::to_string(int(kEndSeconds)) + " s");
  check(status != 0 && status != -1, name + ": with a status other than 0 (" + std::to_string(status) + ")");
  const std::string said = readFile(errors);
  check(said.find("went away") != std::string::npos, name + ": it said the display went away (" + said + ")");
  if (duringSave) {
    const std::string bytes = readFile(slots / "vorn.slot");
    std::string why;
    auto record = platform::storage::SlotCodec::decode(
        std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), &why);
    check(record && record->has("volume"), name + ": the volume's slot reads whole (" + why + ")");
  }
  stop(pid);
}

}  // namespace

int main() {
  const fs::path folder = fs::temp_directory_path() / ("display_trouble_smoke_" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  checkNoDisplay(folder);
  checkDisplayLost(folder, false);
  checkDisplayLost(folder, true);
  fs::remove_all(folder);
  for (const auto& f : failures) std::fprintf(stderr, "display trouble smoke: FAILED: %s\n", f.c_str());
  if (failures.empty())
    std::printf("display trouble smoke: no display refused; a display killed in play and during a save ended it\n");
  return failures.empty() ? 0 : 1;
}
