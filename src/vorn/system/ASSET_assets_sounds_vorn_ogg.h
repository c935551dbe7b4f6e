#pragma once
// The engine's embedded "assets/sounds/vorn.ogg" (see EmbeddedSound). Registered
// by name as "__ASSET__assets_sounds_vorn_ogg" (a C++ name may not hold "__").

#include "platform/utils/URLRequest.h"
#include "runtime/Object.h"
#include "vorn/system/EmbeddedSound.h"

namespace vorn::system {

class ASSET_assets_sounds_vorn_ogg : public detail::EmbeddedSound {
  VORN_CLASS()
 public:
  static constexpr const char* resourceName = "__ASSET__:sound___ASSET__assets_sounds_vorn_ogg";

  // The request and the loader context are ignored: the data is embedded.
  void init(const platform::utils::URLRequest* = nullptr, const runtime::Object* = nullptr,
            bool forcePlayAsMusic = false) {
    initFromResource(resourceName, forcePlayAsMusic);
  }
};

}  // namespace vorn::system
