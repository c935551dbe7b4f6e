#pragma once
// The debugger overlay's tracker window: a Watch with nothing of its own here.
// It takes the Window's construction arguments, defaults included.

#include "vorn/system/debug/Watch.h"

namespace vorn::system::debug {

class Tracker : public Watch {
  VORN_CLASS()
};

}  // namespace vorn::system::debug
