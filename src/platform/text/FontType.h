#pragma once

namespace platform::text {

// Every face here is embedded; device fonts cannot be discovered.
enum class FontType { EMBEDDED, DEVICE };

}  // namespace platform::text
