// The asset manifest reader: whatever it reads stays within its bound on the
// text it hands out; anything it refuses is its own error.

#include <string>

#include "platform/assets/AssetManifest.h"
#include "runtime/Error.h"
#include "support/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    std::size_t given = 0;
    for (const auto& entry : platform::assets::AssetManifest::read(text)) given += entry.id.size() + entry.path.size();
    fuzz::check(given <= std::size_t(16) << 20, "the texts handed out stay within the bound");
  } catch (const runtime::Error&) {
  }
  return 0;
}
