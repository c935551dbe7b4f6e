#include "vorn/input/VxInputState.h"

#include "runtime/Reflect.h"

namespace vorn::input {

}  // namespace vorn::input
