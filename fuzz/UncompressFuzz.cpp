// ByteArray.uncompress on outside bytes: the input is the whole content. A
// stream that inflates must compress and inflate back to the same bytes; one
// that does not must leave content and position as they were.

#include "platform/PlatformError.h"
#include "platform/utils/ByteArray.h"
#include "support/FuzzInput.h"

using platform::utils::ByteArray;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto bytes = ByteArray::fromBytes({data, size});
  bytes->set_position(static_cast<uint32_t>(size / 2));
  try {
    bytes->uncompress();
  } catch (const platform::PlatformError&) {
    fuzz::check(bytes->data == std::vector<uint8_t>(data, data + size), "a refused stream changes nothing");
    fuzz::check(bytes->get_position() == size / 2, "a refused stream keeps the position");
    return 0;
  }
  fuzz::check(bytes->get_length() <= ByteArray::DEFAULT_UNCOMPRESS_LIMIT, "the output stays within the limit");
  fuzz::check(bytes->get_position() == 0, "the position is 0 after uncompress");
  std::vector<uint8_t> inflated = bytes->data;
  bytes->compress();
  bytes->uncompress();
  fuzz::check(bytes->data == inflated, "compress then uncompress gives the bytes back");
  return 0;
}
