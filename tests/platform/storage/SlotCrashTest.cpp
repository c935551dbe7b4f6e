// A save interrupted at any moment by SIGKILL leaves the previous or the new
// file, whole: a child process flushes a growing record in a tight loop while
// this process kills it at varying moments. And a program asked to end by a
// signal ends, whatever stands in the save folder.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "platform/storage/SharedObject.h"
#include "platform/storage/SlotCodec.h"
#include "platform/storage/StorageError.h"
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

volatile std::sig_atomic_t quitRequested = 0;
void requestQuit(int) { quitRequested = 1; }

// Child: as the program does, SIGTERM only asks to quit, which the loop sees
// between two saves. One byte on `ready` says saving starts.
[[noreturn]] void saveUntilAskedToQuit(const std::string& folder, int ready) {
  struct sigaction quit {};
  quit.sa_handler = requestQuit;
  sigemptyset(&quit.sa_mask);
  sigaction(SIGTERM, &quit, nullptr);
  auto store = platform::storage::SlotStore::folder(folder);
  platform::Context::start(std::make_unique<StoreOnlyBackend>(*store));
  auto so = SharedObject::getLocal("quit");
  char byte = 1;
  if (write(ready, &byte, 1) != 1) _exit(2);
  for (int n = 0; !quitRequested; ++n) {
    so->get_data()->set("n", n);
    try {
      so->flush();
    } catch (const platform::storage::StorageError&) {
    }
  }
  _exit(0);
}

// A FIFO at the temporary file's old name once froze the save in its open,
// where a signal's interruption only restarted the open.
TEST(SlotCrash, ATerminationSignalEndsAProgramThatIsSaving) {
  const std::string folder = makeTempFolder();
  ASSERT_EQ(mkfifo((folder + "/quit.slot.tmp").c_str(), 0600), 0);
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeFds[0]);
    saveUntilAskedToQuit(folder, pipeFds[1]);
  }
  close(pipeFds[1]);
  char byte = 0;
  EXPECT_EQ(read(pipeFds[0], &byte, 1), 1);
  close(pipeFds[0]);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  kill(child, SIGTERM);
  int status = 0;
  pid_t ended = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while ((ended = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (ended != child) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    ADD_FAILURE() << "the saving program did not end within 10 s of SIGTERM";
  } else {
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(std::filesystem::symlink_status(folder + "/quit.slot.tmp").type(), std::filesystem::file_type::fifo);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace storage_test
