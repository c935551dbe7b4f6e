#pragma once
// The answer of SharedObject::flush; PENDING is never given (there is no prompt).

namespace platform::storage {

enum class SharedObjectFlushStatus { FLUSHED, PENDING };

}  // namespace platform::storage
