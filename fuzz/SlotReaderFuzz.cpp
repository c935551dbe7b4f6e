// The slot file reader. The check sum is fixed after mutation, so mutated
// files reach the record reader instead of stopping at the CRC. A file that
// reads must write back to a file that reads to the same record again.

#include <zlib.h>

#include <vector>

#include "platform/storage/SlotCodec.h"
#include "support/FuzzInput.h"

using platform::storage::SlotCodec;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > SlotCodec::MAX_FILE_SIZE + 1) return 0;
  std::vector<uint8_t> file(data, data + size);
  if (file.size() >= 4) {
    const std::size_t body = file.size() - 4;
    uint32_t crc = static_cast<uint32_t>(crc32(0L, file.data(), static_cast<uInt>(body)));
    for (int i = 0; i < 4; ++i) file[body + static_cast<std::size_t>(i)] = static_cast<uint8_t>(crc >> (24 - 8 * i));
  }
  auto record = SlotCodec::decode(file);
  if (!record) return 0;
  std::vector<uint8_t> once = SlotCodec::encode(*record);
  auto again = SlotCodec::decode(once);
  fuzz::check(again != nullptr, "a written record reads back");
  fuzz::check(SlotCodec::encode(*again) == once, "a record read back writes the same bytes");
  return 0;
}
