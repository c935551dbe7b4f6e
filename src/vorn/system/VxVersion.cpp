/*
 * Formats the version numbers as text, appending the shared hash only when one is set, and empties
 * that hash in staticInit.
 */
#include "vorn/system/VxVersion.h"

#include "runtime/Reflect.h"

namespace vorn::system {

// This build carries no hash.
void VxVersion::staticInit() {
  staticClass();
  sha.clear();
}

std::string VxVersion::toString() const {
  std::string text = "Vorn " + std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
  if (!sha.empty()) text += "@" + sha;
  return text;
}

}  // namespace vorn::system
