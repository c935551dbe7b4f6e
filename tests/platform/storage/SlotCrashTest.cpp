// A save interrupted at any moment by SIGKILL leaves the previous or the new
// file, whole: a child process flushes a growing record in a tight loop while
// this process kills it at varying moments.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/storage/SharedObject.h"
#include "platform/storage/SlotCodec.h"
#include "platform/utils/ByteArray.h"
#include "platform/storage/StorageFixture.h"
#include "support/KillDuringSaves.h"

namespace storage_test {
namespace {

using platform::storage::SharedObject;
using platform::storage::SlotCodec;

constexpr int kMaxFields = 120;

std::vector<uint8_t> fieldBytes(int k) { return std::vector<uint8_t>(64 + 97 * k, static_cast<uint8_t>(k)); }

// Child: continue from what is stored, add fields f<n> one by one, flushing
// after each. One byte on `ready` says the slot is loaded and saving starts,
// and one more follows every finished flush.
[[noreturn]] void saveForever(const std::string& folder, int ready) {
  auto store = platform::storage::SlotStore::folder(folder);
  platform::Context::start(std::make_unique<StoreOnlyBackend>(*store));
  auto so = SharedObject::getLocal("crash");
  auto data = so->get_data();
  char byte = 1;
  if (write(ready, &byte, 1) != 1) _exit(2);
  for (;;) {
    int n = static_cast<int>(data->size());
    if (n >= kMaxFields) {
      data->clear();
      n = 0;
    }
    auto bytes = platform::make<platform::utils::ByteArray>();
    bytes->data = fieldBytes(n);
    data->set("f" + std::to_string(n), bytes);
    so->flush();
    if (write(ready, &byte, 1) != 1) _exit(3);
  }
}

// The stored record must be exactly f0..f<n-1> with their contents; answers n.
int checkStored(const std::string& folder) {
  auto store = platform::storage::SlotStore::folder(folder);
  auto file = store->storedFile("crash.slot");
  if (!file) return 0;
  std::string why;
  auto record = SlotCodec::decode(*file, &why);
  if (!record) {
    ADD_FAILURE() << "half-written save: " << why;
    return -1;
  }
  const auto& fields = record->fields();
  for (std::size_t k = 0; k < fields.size(); ++k) {
    EXPECT_EQ(fields[k].first, "f" + std::to_string(k));
    auto bytes = fields[k].second.asBytes();
    if (!bytes || bytes->data != fieldBytes(static_cast<int>(k))) {
      ADD_FAILURE() << "field " << k << " damaged";
      return -1;
    }
  }
  return static_cast<int>(fields.size());
}

TEST(SlotCrash, KilledSavesLeaveTheOldOrTheNewFileWhole) {
  std::string folder = makeTempFolder();
  const int rounds = 100;
  // A flush with its two fsyncs takes a few milliseconds on a real disk.
  const int progressed = kill_test::killDuringSaves(
      rounds, 20000, [&](int ready) { saveForever(folder, ready); },
      [&] {
        const int n = checkStored(folder);
        int temporary = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
          const std::string name = entry.path().filename().string();
          EXPECT_EQ(name.find("unreadable"), std::string::npos);
          if (name.find(".tmp") != std::string::npos) ++temporary;
        }
        // The next save clears what a killed one left: leftovers never pile up.
        EXPECT_LE(temporary, 1);
        return n;
      });
  // The kills must have landed while saves were happening, not before the first.
  EXPECT_GT(progressed, rounds / 4);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace storage_test
