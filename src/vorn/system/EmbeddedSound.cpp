#include "vorn/system/EmbeddedSound.h"

#include "platform/utils/ByteArray.h"

namespace vorn::system::detail {

void EmbeddedSound::initFromResource(const char* resourceName, bool forcePlayAsMusic) {
  Sound::init();
  auto bytes = platform::utils::ByteArray::fromResource(resourceName);
  loadCompressedDataFromByteArray(bytes, bytes->get_length(), forcePlayAsMusic);
}

}  // namespace vorn::system::detail
