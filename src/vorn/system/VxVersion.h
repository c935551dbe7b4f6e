#pragma once
// Stand-in for the version record until the services subsystem lands: the
// three numbers VxG::VERSION holds.

#include <cstdint>

#include "runtime/Object.h"

namespace vorn::system {

class VxVersion : public runtime::Object {
  VORN_CLASS()
 public:
  int32_t major = 0, minor = 0, patch = 0;
  void init(int32_t major_ = 0, int32_t minor_ = 0, int32_t patch_ = 0) {
    major = major_;
    minor = minor_;
    patch = patch_;
  }
};

}  // namespace vorn::system
