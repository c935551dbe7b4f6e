#pragma once
// For targets that drive engine objects: the platform runs headless and the
// engine's statics are set, once for the whole run.

#include "platform/backend/headless/Harness.h"
#include "vorn/Statics.h"

namespace fuzz {

inline void startHeadlessEngine() {
  static platform::backend::headless::Harness harness;
  static const bool started = (vorn::initStatics(), true);
  (void)started;
}

}  // namespace fuzz
