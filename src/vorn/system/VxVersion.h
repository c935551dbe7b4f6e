#pragma once
// The engine's version record and its printed form ("Vorn 4.0.0", with
// "@<hash>" when the build carries a hash).

#include <cstdint>
#include <string>

#include "runtime/Object.h"

namespace vorn::system {

class VxVersion : public runtime::Object {
  VORN_CLASS()
 public:
  // The build hash: ten lowercase hex digits, or empty for none.
  static inline std::string sha;

  int32_t major = 0, minor = 0, patch = 0;

  void init(int32_t major_ = 0, int32_t minor_ = 0, int32_t patch_ = 0) {
    major = major_;
    minor = minor_;
    patch = patch_;
  }

  std::string toString() const override;

  static void staticInit();
};

}  // namespace vorn::system
