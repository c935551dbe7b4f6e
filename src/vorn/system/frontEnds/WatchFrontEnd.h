#pragma once
// Stand-in with no operations: VxG holds one, and no engine code calls it.

#include "runtime/Object.h"

namespace vorn::system::frontEnds {

class WatchFrontEnd : public runtime::Object {
  VORN_CLASS()
};

}  // namespace vorn::system::frontEnds
