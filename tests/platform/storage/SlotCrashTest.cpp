// A save interrupted at any moment by SIGKILL leaves the previous or the new
// file, whole: a child process flushes a growing record in a tight loop while
// this process kills it at varying moments.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <thread>

#include "platform/storage/SharedObject.h"
#include "platform/storage/SlotCodec.h"
#include "platform/utils/ByteArray.h"
#include "platform/storage/StorageFixture.h"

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
  std::mt19937 rng(12345);
  // A flush with its two fsyncs takes a few milliseconds on a real disk.
  std::uniform_int_distribution<int> delayUs(0, 20000);
  int progressed = 0, previous = 0;
  const int rounds = 100;
  for (int round = 0; round < rounds && !HasFailure(); ++round) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      saveForever(folder, pipeFds[1]);
    }
    close(pipeFds[1]);
    // Kill at a varying moment inside a save: after one to three finished
    // flushes (so every round saves, however slow the machine), plus a
    // random delay that lands anywhere in the next one.
    char byte = 0;
    int flushes = 1 + static_cast<int>(rng() % 3);
    bool saving = read(pipeFds[0], &byte, 1) == 1;
    for (int k = 0; k < flushes && saving; ++k) saving = read(pipeFds[0], &byte, 1) == 1;
    if (saving) std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself";
    int n = checkStored(folder);
    if (n != previous) ++progressed;
    previous = n;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos);
  }
  // The kills must have landed while saves were happening, not before the first.
  EXPECT_GT(progressed, rounds / 4);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace storage_test
