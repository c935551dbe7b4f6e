#pragma once
// The debugger overlay's watch window: a Window with nothing of its own here.
// It takes the Window's construction arguments, defaults included.

#include "vorn/system/debug/Window.h"

namespace vorn::system::debug {

class Watch : public Window {
  VORN_CLASS()
};

}  // namespace vorn::system::debug
