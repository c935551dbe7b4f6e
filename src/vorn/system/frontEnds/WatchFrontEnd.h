#pragma once
// Stand-in until the debug tools land: VxG holds one, and nothing in the
// engine core calls it.

#include "runtime/Object.h"

namespace vorn::system::frontEnds {

class WatchFrontEnd : public runtime::Object {
  VORN_CLASS()
};

}  // namespace vorn::system::frontEnds
