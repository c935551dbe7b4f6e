#pragma once
// The family of the engine's embedded sounds: a platform sound decoded from
// the bytes of one embedded resource when it is made. Each member names its
// resource and registers its own class by name.

#include "platform/media/Sound.h"

namespace vorn::system::detail {

class EmbeddedSound : public platform::media::Sound {
 protected:
  void initFromResource(const char* resourceName, bool forcePlayAsMusic);
};

}  // namespace vorn::system::detail
