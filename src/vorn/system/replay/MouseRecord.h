#pragma once
// One mouse sample of a replay frame. Carried, written and read; no input
// manager makes or plays one.

#include <cstdint>

#include "runtime/Object.h"

namespace vorn::system::replay {

class MouseRecord : public runtime::Object {
  VORN_CLASS()
 public:
  int32_t x = 0;
  int32_t y = 0;
  int32_t button = 0;
  int32_t wheel = 0;

  void init(int32_t x, int32_t y, int32_t button, int32_t wheel);
};

}  // namespace vorn::system::replay
