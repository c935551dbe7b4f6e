/*
 * Fills a key's code and value; both are plain ints, so swapped arguments would still compile.
 */
#include "vorn/system/replay/CodeValuePair.h"

#include "runtime/Reflect.h"

namespace vorn::system::replay {

void CodeValuePair::init(int32_t code_, int32_t value_) {
  code = code_;
  value = value_;
}

}  // namespace vorn::system::replay
