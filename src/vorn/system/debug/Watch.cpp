#include "vorn/system/debug/Watch.h"

#include "runtime/Reflect.h"

namespace vorn::system::debug {

}  // namespace vorn::system::debug
