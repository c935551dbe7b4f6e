// The game's save text and its stored form. The first byte picks the reader,
// the rest is its input:
//   0: the text alone (Reg::parseMap); the entries it reads, written again by
//      the save text's writer, read back the same;
//   1: the bytes as the stored field (Reg::loadGame); a field reads the same
//      twice, since reading puts it back as it was stored, and what it reads
//      stays within the largest valid save;
//   2: the text stored as the game stores it, then loaded: the same as
//      parsing the text itself.

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/Reg.h"
#include "platform/utils/ByteArray.h"
#include "runtime/Dynamic.h"
#include "support/FuzzInput.h"
#include "vorn/util/VxSave.h"

using platform::utils::ByteArray;
using runtime::Dynamic;

namespace {

Reg::SaveMap withValues(const Reg::SaveMap& map) {
  Reg::SaveMap out;
  for (const auto& [key, value] : map)
    if (value) out.emplace(key, value);
  return out;
}

std::size_t textSize(const Reg::SaveMap& map) {
  std::size_t n = 0;
  for (const auto& [key, value] : map) n += key.size() + (value ? value->size() : 0);
  return n;
}

void storeField(const Dynamic& field) {
  Reg::save->data = runtime::make<runtime::Record>();
  Reg::save->data->set(Reg::FIELD_NAME, field);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    fuzz::quietTraces();
    Reg::staticInit();
    return true;
  }();
  (void)ready;
  if (size == 0) return 0;
  const uint8_t mode = data[0] % 3;
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);

  if (mode == 0) {
    Reg::SaveMap read = withValues(Reg::parseMap(rest));
    runtime::Record written;
    for (const auto& [key, value] : read) written.set(key, Dynamic(*value));
    fuzz::check(withValues(Reg::parseMap(Reg::printMap(written))) == read, "entries read write and read back the same");
  } else if (mode == 1) {
    storeField(Dynamic(ByteArray::fromBytes({data + 1, size - 1})));
    Reg::SaveMap first = Reg::loadGame();
    fuzz::check(textSize(first) <= Reg::MAX_STORED_BYTES, "what a field reads stays within the largest save");
    fuzz::check(Reg::loadGame() == first, "a field reads the same twice");
  } else {
    if (rest.size() > 65535) return 0;
    auto field = runtime::make<ByteArray>();
    field->writeUTF(rest);
    field->compress();
    storeField(Dynamic(field));
    fuzz::check(Reg::loadGame() == Reg::parseMap(rest), "a stored text loads as it parses");
  }
  return 0;
}
