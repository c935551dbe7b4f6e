// The program itself in the real window, as a player starts it: the window
// "Tarro Zedu" appears, the first Escape leaves full screen and the game goes
// on, the second quits, and the process ends with status 0. Keys are typed
// through the X server (xdotool); the save folder is a fresh one. No sound
// device opens (an audio driver that does not exist): the program says so in
// one line, as it says anything to a player, with no place in its sources.
// Failures are printed; exit status 0 when all of it worked.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

#include "SmokeSupport.h"

namespace {

using smoke::check;
using smoke::failures;
using smoke::firstLine;
using smoke::waitExit;

bool typeEscape(const std::string& window) {
  return std::system(("xdotool windowfocus --sync " + window + " key Escape").c_str()) == 0;
}

}  // namespace

int main() {
  namespace fs = std::filesystem;
  fs::path folder = smoke::freshSaveFolder("tarro_zedu_smoke_");
  const fs::path output = folder / "output.txt";

  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(out, 1);
    dup2(out, 2);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    execl(TARRO_ZEDU, TARRO_ZEDU, static_cast<char*>(nullptr));
    _exit(127);
  }
  check(pid > 0, "the program started");

  std::string window = firstLine("timeout 20 xdotool search --sync --name '^Tarro Zedu$' 2>/dev/null");
  check(!window.empty(), "the window \"Tarro Zedu\" appeared");
  int status = -1;
  if (!window.empty()) {
    std::string width = firstLine("xdotool getwindowgeometry --shell " + window + " | grep WIDTH");
    check(width.size() > 6 && std::atoi(width.c_str() + 6) >= 640, "the window is at least 640 wide (" + width + ")");
    // Let the game run its first steps before the keys come.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    check(typeEscape(window), "xdotool typed the first Escape");
    status = waitExit(pid, 1.5);
    check(status == -1, "the game goes on after the first Escape");
    if (status == -1) {
      check(typeEscape(window), "xdotool typed the second Escape");
      status = waitExit(pid, 10);
      check(status == 0, "the second Escape ends the program with status 0 (status " + std::to_string(status) + ")");
    }
  }
  if (pid > 0 && waitExit(pid, 0) == -1) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  // What the program printed: the sound's line, and no line that starts with a source position.
  std::ifstream printed(output);
  const std::regex sourcePosition(R"(^[\w./-]+\.(cpp|h):\d+: )");
  int soundLines = 0;
  for (std::string line; std::getline(printed, line);) {
    std::printf("tarro-zedu printed: %s\n", line.c_str());
    check(!std::regex_search(line, sourcePosition), "a line without a source position: " + line);
    if (line.rfind("Sound: no audio device (", 0) == 0 && line.ends_with("); the game plays silently")) ++soundLines;
  }
  check(soundLines == 1, "one line says that the game plays silently");
  fs::remove_all(folder);
  for (const auto& f : failures) std::fprintf(stderr, "tarro-zedu smoke: FAILED: %s\n", f.c_str());
  if (failures.empty()) std::printf("tarro-zedu smoke: the window opened, Escape left full screen, Escape quit with 0\n");
  return failures.empty() ? 0 : 1;
}
