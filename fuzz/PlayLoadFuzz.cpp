// A save text read back by the play state: the bytes are stored as the game
// stores its text (a 16-bit count and the text, in a zlib stream), then the
// play state reads them and plays a step.
// Whatever the text holds, the completion stays a percentage from 0 to 255,
// the multiplier's bonus stays within that of the highest completion, and
// the screen-exit history keeps at most its eight symbols.
//
// Building a play state (its world and display) takes far longer than
// reading a save into it, so one state reads input after input, each time as
// create does: the totals back to a new game's, the save read and applied,
// and the opening fade begun, in which the step reopens what the save met.
// What earlier inputs left in the world (the runner's armour, the lock moved
// up, coins in flight) stays, so the state is built anew every
// kReadsPerWorld inputs; an input replayed on its own runs on a new state.
// The step updates the game without drawing it: the picture reads nothing
// of the save, and drawing it took a fair share of each input's time.

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/ApplicationMain.h"
#include "game/Reg.h"
#include "game/Statics.h"
#include "game/states/PlayState.h"
#include "platform/backend/headless/Harness.h"
#include "platform/utils/ByteArray.h"
#include "runtime/Dynamic.h"
#include "support/FuzzInput.h"
#include "vorn/VxG.h"
#include "vorn/VxGame.h"
#include "vorn/util/VxSave.h"

namespace {

// Inputs read into one world before it is built anew.
constexpr int kReadsPerWorld = 500;

class ReadingPlayState : public states::PlayState {
 public:
  void readAgain() {
    resetTotals();
    const Reg::SaveMap saved = readSave();
    applySave(saved);
    fadeIn();
  }
};

// The bytes as a zlib stream of stored blocks, which the game's reader
// takes as it takes its own deflated ones; deflating every input took a
// fair share of its time.
std::vector<uint8_t> storedStream(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> out = {0x78, 0x01};
  std::size_t at = 0;
  do {
    const std::size_t n = std::min<std::size_t>(raw.size() - at, 0xFFFF);
    out.push_back(at + n == raw.size() ? 1 : 0);
    for (std::size_t length : {n, ~n & 0xFFFF}) {
      out.push_back(static_cast<uint8_t>(length));
      out.push_back(static_cast<uint8_t>(length >> 8));
    }
    const auto from = raw.begin() + static_cast<std::ptrdiff_t>(at);
    out.insert(out.end(), from, from + static_cast<std::ptrdiff_t>(n));
    at += n;
  } while (at < raw.size());
  const uLong sum = adler32(adler32(0, nullptr, 0), raw.data(), static_cast<uInt>(raw.size()));
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(sum >> shift));
  return out;
}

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
  static int reads = 0;
  auto& harness = startGame();
  if (size > 65535) return 0;
  auto field = runtime::make<platform::utils::ByteArray>();
  field->writeUTF(std::string(reinterpret_cast<const char*>(data), size));
  field->data = storedStream(field->data);
  Reg::save->data->set(Reg::FIELD_NAME, runtime::Dynamic(field));

  auto play = std::dynamic_pointer_cast<ReadingPlayState>(vorn::VxG::get_state());
  if (!play || reads++ % kReadsPerWorld == 0) {
    // A new state reads the save in its create, at the next step.
    const auto before = vorn::VxG::get_state();
    vorn::VxG::switchState(runtime::make<ReadingPlayState>());
    for (int i = 0; i < 3 && vorn::VxG::get_state() == before; ++i) harness.frames(1);
    play = std::dynamic_pointer_cast<ReadingPlayState>(vorn::VxG::get_state());
    fuzz::check(play != nullptr, "the play state starts over any save");
  } else {
    play->readAgain();
    vorn::VxG::game->step();
  }
  fuzz::check(play->_completion >= 0 && play->_completion <= Reg::MAX_PERCENTAGE, "the completion is a percentage");
  fuzz::check(play->_screenExitMemory.size() <= 8, "the screen-exit history keeps its last eight");
  fuzz::check(play->_globalMultiplier >= 1 && play->_globalMultiplier <= 1 + (255 - 92) / 8.0,
              "the completion's bonus stays within that of the highest");
  return 0;
}
