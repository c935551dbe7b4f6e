/*
 * Fills a mouse sample, taking its four numbers in the order the replay text uses.
 */
#include "vorn/system/replay/MouseRecord.h"

#include "runtime/Reflect.h"

namespace vorn::system::replay {

void MouseRecord::init(int32_t x_, int32_t y_, int32_t button_, int32_t wheel_) {
  x = x_;
  y = y_;
  button = button_;
  wheel = wheel_;
}

}  // namespace vorn::system::replay
