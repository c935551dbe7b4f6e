/*
 * Builds a sound from its embedded resource: init sets up the base Sound, then hands it the whole
 * compressed data, and staticClass describes the class so that it can be created by name.
 */
#include "game/ASSET_assets_sounds_beep_ogg.h"

#include "platform/utils/ByteArray.h"
#include "runtime/Reflect.h"

namespace game {

void ASSET_assets_sounds_beep_ogg::init(const platform::utils::URLRequest*, const runtime::Object*,
                                       bool forcePlayAsMusic) {
  Sound::init();
  auto bytes = platform::utils::ByteArray::fromResource(RESOURCE_NAME);
  loadCompressedDataFromByteArray(bytes, bytes->get_length(), forcePlayAsMusic);
}

const runtime::ClassInfo& ASSET_assets_sounds_beep_ogg::staticClass() {
  // A function-local static, so the description is built on the first call and each later call
  // returns the same object.
  static const runtime::ClassInfo info("__ASSET__assets_sounds_beep_ogg", &Object::staticClass(),
                                       [](runtime::ClassInfo& c) {
                                         runtime::ClassBuilder<ASSET_assets_sounds_beep_ogg>(c)
                                             .staticProp("resourceName",
                                                         [] { return runtime::Dynamic(RESOURCE_NAME); })
                                             .creatable();
                                       });
  return info;
}

}  // namespace game
