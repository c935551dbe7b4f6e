#pragma once
// An asset library holding one sound, decoded afresh from an embedded
// resource whenever it is asked for, as the game's own library gives it.

#include <optional>
#include <string>
#include <utility>

#include "platform/assets/AssetLibrary.h"
#include "platform/media/Sound.h"
#include "platform/utils/ByteArray.h"
#include "runtime/Ref.h"

namespace support {

class ResourceSoundLibrary : public platform::assets::AssetLibrary {
 public:
  std::string id, resource;

  void init(std::string id_, std::string resource_) {
    id = std::move(id_);
    resource = std::move(resource_);
  }
  bool exists(const std::string& asked, std::optional<platform::assets::AssetType> type) override {
    return asked == id && (!type || type == platform::assets::AssetType::SOUND);
  }
  runtime::Ref<platform::media::Sound> getSound(const std::string&) override {
    auto sound = runtime::make<platform::media::Sound>();
    auto bytes = platform::utils::ByteArray::fromResource(resource);
    sound->loadCompressedDataFromByteArray(bytes, bytes->get_length());
    return sound;
  }
};

}  // namespace support
