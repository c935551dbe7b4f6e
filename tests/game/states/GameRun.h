#pragma once
// One run of the program, headless, over a real save folder: what a player
// starting the program again meets, for the tests that quit, kill and resume.

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "game/ApplicationMain.h"
#include "game/Statics.h"
#include "game/states/MenuState.h"
#include "game/states/PlayState.h"
#include "platform/backend/headless/Harness.h"
#include "runtime/Ref.h"
#include "vorn/VxG.h"
#include "vorn/system/frontEnds/SignalFrontEnd.h"
#include "vorn/util/vxsignal/VxSignal0.h"

// A new empty folder under the system's temporary folder.
inline std::string tempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tarro-save-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

class GameRun {
 public:
  explicit GameRun(const std::string& folder) : harness_(config(folder)) {
    game::initStatics();
    ApplicationMain::main();
    vorn::VxG::signals->preUpdate->add([this] { ++steps_; });
  }
  ~GameRun() { game::initStatics(); }
  platform::backend::headless::Harness& harness() { return harness_; }
  // Fixed steps run so far.
  int steps() const { return steps_; }
  void step(int n = 1) {
    for (int k = 0; k < n; ++k) {
      const int before = steps_;
      for (int i = 0; i < 3 && steps_ == before; ++i) harness_.frames(1);
    }
  }
  template <class T>
  runtime::Ref<T> state() {
    return std::dynamic_pointer_cast<T>(vorn::VxG::get_state());
  }
  // From the title, as a player starts: a release once it is ready.
  runtime::Ref<states::PlayState> startFromTitle() {
    for (int i = 0; i < 400 && !state<states::PlayState>(); ++i) {
      auto title = state<states::MenuState>();
      if (title && title->_ready && !title->_fadingOut) {
        harness_.keyDown(39);
        step();
        harness_.keyUp(39);
      }
      step();
    }
    return state<states::PlayState>();
  }

 private:
  static platform::backend::headless::HeadlessConfig config(const std::string& folder) {
    platform::backend::headless::HeadlessConfig c;
    c.saveFolder = folder;
    return c;
  }
  platform::backend::headless::Harness harness_;
  int steps_ = 0;
};
