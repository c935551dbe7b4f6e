// Two copies of the program saving the same slot (a player who starts the game
// twice): every save publishes one whole file, the last one wins, and a copy
// told its save succeeded has published exactly its own bytes.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/storage/FolderSlotStore.h"
#include "platform/storage/SharedObject.h"
#include "platform/storage/SlotCodec.h"
#include "platform/storage/StorageError.h"
#include "platform/storage/StorageFixture.h"

namespace storage_test {
namespace {

using platform::storage::FolderSlotStore;
using platform::storage::SharedObject;
using platform::storage::SlotCodec;
using Bytes = std::vector<uint8_t>;

TEST(SlotWriters, ASaveMadeWhileAnotherIsBeingWrittenLeavesBothWhole) {
  const std::string folder = makeTempFolder();
  FolderSlotStore first(folder), second(folder);
  const Bytes shorter(100, 'a'), longer(5000, 'b');
  std::optional<Bytes> afterSecond;
  // The second copy saves from start to end after the first has made its
  // temporary file and before it writes a byte.
  first.setWriteHook([&] {
    second.writeAtomic("s.slot", longer);
    afterSecond = second.storedFile("s.slot");
  });
  EXPECT_NO_THROW(first.writeAtomic("s.slot", shorter));
  EXPECT_EQ(afterSecond, longer);
  EXPECT_EQ(first.storedFile("s.slot"), shorter);
  EXPECT_EQ(first.storedFileNames(), std::vector<std::string>{"s.slot"});
  std::filesystem::remove_all(folder);
}

constexpr int kSaves = 100;

// Child: saves the slot again and again, each record of its own size and
// marked with `who`; exits with the number of saves that failed.
[[noreturn]] void saveRepeatedly(const std::string& folder, int who) {
  auto store = platform::storage::SlotStore::folder(folder);
  platform::Context::start(std::make_unique<StoreOnlyBackend>(*store));
  auto so = SharedObject::getLocal("twice");
  int failed = 0;
  for (int n = 0; n < kSaves; ++n) {
    so->get_data()->set("who", who);
    so->get_data()->set("n", n);
    so->get_data()->set("fill", std::string(static_cast<std::size_t>(50 + 397 * ((n + who) % 9)), 'x'));
    try {
      so->flush();
    } catch (const platform::storage::StorageError&) {
      ++failed;
    }
  }
  _exit(std::min(failed, 100));
}

TEST(SlotWriters, TwoProcessesSavingTogetherNeverFailNorTearTheSlot) {
  const std::string folder = makeTempFolder();
  pid_t children[2];
  for (int who = 0; who < 2; ++who) {
    children[who] = fork();
    ASSERT_GE(children[who], 0);
    if (children[who] == 0) saveRepeatedly(folder, who);
  }
  // Meanwhile every look at the slot finds a whole file.
  auto store = platform::storage::SlotStore::folder(folder);
  int looks = 0, torn = 0;
  for (int running = 2; running > 0;) {
    if (auto file = store->storedFile("twice.slot")) {
      ++looks;
      if (!SlotCodec::decode(*file)) ++torn;
    }
    running = 0;
    for (pid_t child : children) {
      siginfo_t info{};
      if (waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0)
        ++running;
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "saves that failed";
  }
  EXPECT_GT(looks, 0);
  EXPECT_EQ(torn, 0);
  auto last = SlotCodec::decode(*store->storedFile("twice.slot"));
  ASSERT_TRUE(last);
  EXPECT_EQ(last->get("n").asInt(), kSaves - 1);
  EXPECT_EQ(store->storedFileNames(), std::vector<std::string>{"twice.slot"});
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace storage_test
