#pragma once
// Errors raised by the platform layer; they carry their message text.

#include "runtime/Error.h"

namespace platform {

class PlatformError : public runtime::Error {
 public:
  using runtime::Error::Error;
};

}  // namespace platform
