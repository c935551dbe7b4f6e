#pragma once
// How a headless run is set up; the defaults suit the game's own tests.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/backend/Backend.h"

namespace platform::backend::headless {

struct HeadlessConfig {
  // Initial stage size; none means the size given to Lib::create.
  std::optional<Size> stageSize;
  // The stage size while the display state is full screen.
  Size displaySize{640, 480};
  // The first frame dispatches one "focusIn" before anything else.
  bool startFocused = true;
  // A folder for the slot files; none means an in-memory store.
  std::optional<std::string> saveFolder;
  uint64_t randomSeed = 1;
  // Keep every mixed sample (Harness::capturedAudio).
  bool captureAudio = false;
  // Keep every drawTiles call.
  bool logTileCalls = false;
  // Render and present each iteration as the desktop does, keeping the last
  // frame presented (HeadlessBackend::presented), in place of rendering only
  // when a test reads a frame.
  bool presentFrames = false;
  // Sounds decoded as they are made, so every run plays alike; tests of the
  // desktop's deferred decoding choose Worker or Held.
  SoundDecoding soundDecoding = SoundDecoding::AtLoad;
};

}  // namespace platform::backend::headless
