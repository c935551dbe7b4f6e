#pragma once
// Shared references and the two-phase factory, as the platform spells them.

#include "runtime/Ref.h"

namespace platform {
using runtime::make;
using runtime::Ref;
}  // namespace platform
