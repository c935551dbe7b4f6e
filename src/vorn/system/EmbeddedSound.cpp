#include "vorn/system/EmbeddedSound.h"

namespace vorn::system::detail {

void EmbeddedSound::initFromResource(const char* resourceName, bool /*forcePlayAsMusic: sounds and music are one here*/) {
  Sound::init();
  loadResource(resourceName);
}

}  // namespace vorn::system::detail
