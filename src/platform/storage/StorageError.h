#pragma once
// The one error class of shared objects; the engine's save slot catches exactly this.

#include "platform/PlatformError.h"

namespace platform::storage {

class StorageError : public PlatformError {
 public:
  using PlatformError::PlatformError;
};

}  // namespace platform::storage
