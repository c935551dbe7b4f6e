#pragma once
// The engine's embedded "assets/sounds/beep.ogg": a platform sound decoded from
// its resource bytes at construction. Registered by name as
// "__ASSET__assets_sounds_beep_ogg" (a C++ name may not hold "__").

#include "platform/media/Sound.h"
#include "platform/utils/URLRequest.h"
#include "runtime/Object.h"

namespace game {

class ASSET_assets_sounds_beep_ogg : public platform::media::Sound {
  VORN_CLASS()
 public:
  static constexpr const char* RESOURCE_NAME = "__ASSET__:sound___ASSET__assets_sounds_beep_ogg";

  // The request and the loader context are ignored: the data is embedded.
  void init(const platform::utils::URLRequest* stream = nullptr, const runtime::Object* context = nullptr,
            bool forcePlayAsMusic = false);
};

}  // namespace game
