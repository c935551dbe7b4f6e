// A save text read back by the play state: the bytes are stored as the game
// stores its text, then a new play state loads them and plays a few steps.
// Whatever the text holds, the completion stays a percentage from 0 to 255,
// the multiplier's bonus stays within that of the highest completion, and
// the screen-exit history keeps at most its eight symbols.

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/ApplicationMain.h"
#include "game/Reg.h"
#include "game/Statics.h"
#include "game/states/PlayState.h"
#include "platform/backend/headless/Harness.h"
#include "platform/utils/ByteArray.h"
#include "runtime/Dynamic.h"
#include "support/FuzzInput.h"
#include "vorn/VxG.h"
#include "vorn/util/VxSave.h"

namespace {

platform::backend::headless::Harness& startGame() {
  static platform::backend::headless::Harness harness;
  static const bool started = [] {
    fuzz::quietTraces();
    game::initStatics();
    ApplicationMain::main();
    harness.frames(2);
    return true;
  }();
  (void)started;
  return harness;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto& harness = startGame();
  if (size > 65535) return 0;
  auto field = runtime::make<platform::utils::ByteArray>();
  field->writeUTF(std::string(reinterpret_cast<const char*>(data), size));
  field->compress();
  Reg::save->data->set(Reg::FIELD_NAME, runtime::Dynamic(field));

  vorn::VxG::switchState(runtime::make<states::PlayState>());
  harness.frames(4);
  auto play = std::dynamic_pointer_cast<states::PlayState>(vorn::VxG::get_state());
  fuzz::check(play != nullptr, "the play state starts over any save");
  fuzz::check(play->_completion >= 0 && play->_completion <= Reg::MAX_PERCENTAGE, "the completion is a percentage");
  fuzz::check(play->_screenExitMemory.size() <= 8, "the screen-exit history keeps its last eight");
  fuzz::check(play->_globalMultiplier >= 1 && play->_globalMultiplier <= 1 + (255 - 92) / 8.0,
              "the completion's bonus stays within that of the highest");
  return 0;
}
