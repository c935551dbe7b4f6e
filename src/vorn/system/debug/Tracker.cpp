#include "vorn/system/debug/Tracker.h"

#include "runtime/Reflect.h"

namespace vorn::system::debug {

}  // namespace vorn::system::debug
