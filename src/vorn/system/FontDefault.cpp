/*
 * Answers the virtual resourceName query with the key VxAssets::init looks up.
 */
#include "vorn/system/FontDefault.h"

namespace vorn::system {

std::string FontDefault::resourceName() const { return kResourceName; }

}  // namespace vorn::system
