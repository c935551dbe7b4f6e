#pragma once
// Byte order of a byte array's multi-byte reads and writes.

// The C library defines BIG_ENDIAN and LITTLE_ENDIAN as macros; pull its header
// in first (its guard keeps it from coming back) and drop them, so the names
// below survive in every file that includes this one.
#if __has_include(<endian.h>)
#include <endian.h>
#endif
#include <cstdlib>
#undef BIG_ENDIAN
#undef LITTLE_ENDIAN

namespace platform::utils {

enum class Endian { BIG_ENDIAN, LITTLE_ENDIAN };

}  // namespace platform::utils
