#pragma once
// What the real-window programs share: failures gathered and printed at the
// end (a program keeps running after one, to report them all), and a key event
// pushed into the window as the OS would send it.

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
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

}  // namespace smoke
