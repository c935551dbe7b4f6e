#pragma once
// What the real-window programs share: failures gathered and printed at the
// end (a program keeps running after one, to report them all), and a key event
// pushed into the window as the OS would send it.

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace smoke {

inline std::vector<std::string> failures;

inline void check(bool ok, const std::string& what) {
  if (!ok) failures.push_back(what);
}

inline void pushKey(SDL_Window* window, Uint32 type, SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = type;
  e.key.type = type;
  e.key.windowID = SDL_GetWindowID(window);
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = scancode;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
}

// A new, empty folder under which SDL puts this process's save folder.
inline std::filesystem::path freshSaveFolder(const std::string& prefix) {
  namespace fs = std::filesystem;
  fs::path folder = fs::temp_directory_path() / (prefix + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  setenv("XDG_DATA_HOME", folder.c_str(), 1);
  return folder;
}

// The first line a shell command prints.
inline std::string firstLine(const std::string& command) {
  std::string line;
  if (FILE* out = popen(command.c_str(), "r")) {
    char buffer[256];
    if (std::fgets(buffer, sizeof buffer, out)) line = buffer;
    pclose(out);
  }
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return line;
}

// Waits up to `seconds` for a child process to end: its exit status, 128 +
// the signal that ended it, or -1 while it still runs.
inline int waitExit(pid_t pid, double seconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  do {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < until);
  return -1;
}

}  // namespace smoke
