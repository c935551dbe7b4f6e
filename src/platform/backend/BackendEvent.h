#pragma once
// A neutral record of one OS event, as a backend hands it to the frame loop.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/StageDisplayState.h"

namespace platform::backend {

struct BackendEvent {
  enum class Kind {
    Focus,        // gained
    SizeChanged,  // width, height, displayState
    Key,          // down, keyCode, charCode, location, shift/ctrl/alt; scancode identifies the key
    PadAdded,     // device
    PadRemoved,   // device
    PadButton,    // device, id, down
    PadAxes,      // device, id (the changed axis), axes (all values)
    PadHat,       // device, x, y
    PadBall,      // device, x, y (relative motion)
    Pointer,      // pointer, x, y
    Quit,
  };
  enum class PointerAction { Move, Down, Up };

  Kind kind = Kind::Quit;

  bool gained = false;  // Focus

  int32_t width = 0;  // SizeChanged
  int32_t height = 0;
  display::StageDisplayState displayState = display::StageDisplayState::NORMAL;

  bool down = false;  // Key, PadButton
  int32_t keyCode = 0;
  int32_t charCode = 0;
  int32_t location = 0;
  bool shift = false, ctrl = false, alt = false;
  int32_t scancode = -1;  // the physical key, so an up matches its down

  int32_t device = 0;  // pads
  int32_t id = 0;
  double x = 0, y = 0;  // PadHat, PadBall, Pointer
  std::vector<double> axes;

  PointerAction pointer = PointerAction::Move;
};

}  // namespace platform::backend
