/*
 * Runs save slots against real files in a temporary folder. A test binds a slot to a name, changes
 * its data and flushes it; calling start() then replaces the platform over the same folder, so a
 * second slot can only get the values back from disk. Storage failures are switched on through the
 * harness, and the tests check the return values, the callbacks, the files left behind and the
 * messages shown to the user. A slot must be bound before flush, close or erase can do anything.
 */
#include "vorn/util/VxSave.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/Harness.h"
#include "runtime/Dynamic.h"
#include "runtime/Entry.h"
#include "support/EngineTest.h"

using platform::backend::headless::Harness;
using platform::backend::headless::HeadlessConfig;
using runtime::make;
using runtime::Ref;
using vorn::util::VxSave;

namespace {

// Every test binds against a real folder of slot files.
class VxSaveTest : public EngineTest {
 protected:
  // mkdtemp replaces the X's inside the string itself, so pattern holds the real folder name only
  // after the call. The folder must exist before start() hands it to the platform.
  void SetUp() override {
    EngineTest::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "vorn-save-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    start();
  }
  void TearDown() override {
    // The platform goes first, so that it no longer uses the folder when its files are removed.
    harness_.reset();
    std::filesystem::remove_all(folder_);
  }
  // A fresh platform over the same folder: the next run of the program.
  void start() {
    // Releases the old platform before the new one is built. Assigning the new one alone would
    // construct it while the old one was still alive.
    harness_.reset();
    HeadlessConfig config;
    config.saveFolder = folder_;
    harness_ = std::make_unique<Harness>(config);
  }
  // Lists the folder itself rather than asking the harness, so a file of any name would show up.
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) names.push_back(entry.path().filename());
    return names;
  }

  std::string folder_;
  std::unique_ptr<Harness> harness_;
};

TEST_F(VxSaveTest, FlushWritesDataThatTheNextRunReadsBack) {
  auto slot = make<VxSave>();
  ASSERT_TRUE(slot->bind("TarroDeda"));
  slot->data->set("score", 1200);
  std::vector<bool> calls;
  // The callback has run by the time flush returns, which is why calls can be checked straight
  // away.
  EXPECT_TRUE(slot->flush(0, [&](bool ok) { calls.push_back(ok); }));
  EXPECT_EQ(calls, std::vector<bool>{true});
  EXPECT_TRUE(slot->checkBinding());

  start();
  auto again = make<VxSave>();
  ASSERT_TRUE(again->bind("TarroDeda"));
  EXPECT_EQ(again->data->get("score").asInt(), 1200);
}

TEST_F(VxSaveTest, FailedWriteGivesErrorAndKeepsTheOldFile) {
  auto slot = make<VxSave>();
  ASSERT_TRUE(slot->bind("vorn"));
  slot->data->set("volume", 0.5);
  ASSERT_TRUE(slot->flush());

  slot->data->set("volume", 0.1);
  harness_->failStorage(true);
  std::vector<bool> calls;
  EXPECT_FALSE(slot->flush(0, [&](bool ok) { calls.push_back(ok); }));
  EXPECT_EQ(calls, std::vector<bool>{false});
  // Reporting an error status makes onDone return false, the same result a failed flush gives.
  EXPECT_EQ(slot->onDone(VxSave::ERROR), false);

  start();
  auto again = make<VxSave>();
  ASSERT_TRUE(again->bind("vorn"));
  // The file still holds 0.5 from the first flush; the 0.1 of the failed one never reached it.
  EXPECT_EQ(again->data->get("volume").asFloat(), 0.5);
}

TEST_F(VxSaveTest, OnlyPlainNamesBind) {
  auto slot = make<VxSave>();
  for (const char* bad : {"../x", "a/b", ""}) {
    // Path separators and the empty name are refused, and the slot is left wholly unbound: null
    // data and an empty name.
    EXPECT_FALSE(slot->bind(bad)) << bad;
    EXPECT_FALSE(slot->checkBinding());
    EXPECT_EQ(slot->data, nullptr);
    EXPECT_EQ(slot->name, "");
  }
  for (const char* good : {"vorn", "TarroDeda"}) {
    EXPECT_TRUE(slot->bind(good)) << good;
    EXPECT_EQ(slot->name, good);
    ASSERT_NE(slot->data, nullptr);
  }
  // The two good names were bound but not flushed, so this also shows that binding alone creates
  // no file.
  EXPECT_TRUE(files().empty());  // nothing outside or inside the folder was written
}

TEST_F(VxSaveTest, CorruptFileBindsEmptyAndIsKeptAside) {
  const std::vector<uint8_t> garbage = {'n', 'o', 't', ' ', 'a', ' ', 's', 'l', 'o', 't'};
  harness_->putStoredFile("vorn.slot", garbage);
  auto slot = make<VxSave>();
  ASSERT_TRUE(slot->bind("vorn"));
  // An unreadable file does not make bind fail; the slot starts without fields.
  EXPECT_EQ(slot->data->size(), 0u);

  // The next flush writes a new file and cannot destroy the damaged copy.
  slot->data->set("mute", true);
  ASSERT_TRUE(slot->flush());
  bool kept = false;
  // The name of the copy is left open: any file besides the slot must hold the original bytes. The
  // kept flag is needed because the loop would also pass if no copy existed.
  for (const std::string& name : harness_->storedFileNames()) {
    if (name == "vorn.slot") continue;
    EXPECT_EQ(harness_->storedFile(name), garbage) << name;
    kept = true;
  }
  EXPECT_TRUE(kept);
}

TEST_F(VxSaveTest, EraseDeletesTheStoredCopyAndReportsFailure) {
  auto slot = make<VxSave>();
  ASSERT_TRUE(slot->bind("vorn"));
  slot->data->set("volume", 0.3);
  ASSERT_TRUE(slot->flush());

  harness_->failStorage(true);
  EXPECT_FALSE(slot->erase());
  // A failed erase must leave the file where it was.
  EXPECT_TRUE(harness_->storedFile("vorn.slot").has_value());
  harness_->failStorage(false);

  EXPECT_TRUE(slot->erase());
  EXPECT_FALSE(harness_->storedFile("vorn.slot").has_value());
  EXPECT_EQ(slot->data->get("volume").asFloat(), 0.3);  // data keeps its fields

  ASSERT_TRUE(slot->flush());  // and stores them again
  start();
  auto again = make<VxSave>();
  ASSERT_TRUE(again->bind("vorn"));
  EXPECT_EQ(again->data->get("volume").asFloat(), 0.3);
}

TEST_F(VxSaveTest, CloseCallsBackWhileBoundThenUnbinds) {
  auto slot = make<VxSave>();
  ASSERT_TRUE(slot->bind("vorn"));
  bool sawData = false;
  // Name and data are read inside the callback, so sawData is true only if close reports before it
  // unbinds.
  EXPECT_TRUE(slot->close(0, [&](bool ok) { sawData = ok && slot->data != nullptr && slot->name == "vorn"; }));
  EXPECT_TRUE(sawData);
  EXPECT_FALSE(slot->checkBinding());
  EXPECT_EQ(slot->data, nullptr);
  EXPECT_FALSE(slot->_closeRequested);

  // A failed close unbinds all the same.
  ASSERT_TRUE(slot->bind("vorn"));
  harness_->failStorage(true);
  // The write fails and close returns false, yet the slot does not stay bound for another attempt.
  EXPECT_FALSE(slot->close());
  EXPECT_FALSE(slot->checkBinding());
}

TEST_F(VxSaveTest, UnboundSlotRefusesEverything) {
  auto slot = make<VxSave>();
  int calls = 0;
  auto count = [&](bool) { ++calls; };
  EXPECT_FALSE(slot->flush(0, count));
  EXPECT_FALSE(slot->close(0, count));
  EXPECT_FALSE(slot->erase());
  // The refused flush and close do not report through their callbacks; the return value is the
  // only sign.
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(slot->_closeRequested);  // left set by close; bind clears it
  ASSERT_TRUE(slot->bind("vorn"));
  EXPECT_FALSE(slot->_closeRequested);
}

TEST_F(VxSaveTest, RebindDropsTheFirstBindingWithoutFlushing) {
  auto slot = make<VxSave>();
  ASSERT_TRUE(slot->bind("first"));
  slot->data->set("x", 1);
  ASSERT_TRUE(slot->bind("second"));
  EXPECT_EQ(slot->name, "second");
  // x was set but not flushed, and binding to another name drops it, so no file for the first name
  // may appear.
  EXPECT_FALSE(harness_->storedFile("first.slot").has_value());
}

// Saving that stops working is said once, naming the folder and the reason,
// and so is saving that works again; failures in between say nothing more.
TEST_F(VxSaveTest, SavingThatStopsOrWorksAgainIsSaidOnce) {
  std::vector<std::string> lines;
  // The handler is global and refers to the local lines, so it has to be taken out again before
  // this test returns.
  runtime::setUserMessageHandler([&](const std::string& line) { lines.push_back(line); });
  const std::string in = "Saving '";
  auto slot = make<VxSave>();
  ASSERT_TRUE(slot->bind("vorn"));
  ASSERT_TRUE(slot->flush());
  harness_->failStorage(true);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(slot->flush());
  // An erase that fails counts as part of the same outage and adds no line of its own.
  EXPECT_FALSE(slot->erase());
  harness_->failStorage(false);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(slot->flush());
  // Three failed flushes, a failed erase and three good flushes leave two lines: one when saving
  // stopped, one when it came back.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       in + "vorn' in " + folder_ +
                           " does not work (SharedObject: cannot write 'vorn': Input/output error); nothing is "
                           "saved until it works again",
                       in + "vorn' in " + folder_ + " works again",
                   }));

  // A slot that cannot be bound stays without saves: said once.
  lines.clear();
  // A FIFO exists under the slot's file name but is not a regular file, so bind has to fail
  // instead of treating it as a damaged slot and starting empty.
  ASSERT_EQ(mkfifo((folder_ + "/TarroDeda.slot").c_str(), 0600), 0);
  auto game = make<VxSave>();
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(game->bind("TarroDeda"));
    EXPECT_FALSE(game->flush());
  }
  // Two binds and two flushes failed, four refusals in all, with one line to show for them.
  EXPECT_EQ(lines, std::vector<std::string>{in + "TarroDeda' in " + folder_ +
                                            " does not work (SharedObject: cannot read 'TarroDeda': "
                                            "not a regular file); nothing is saved until it works again"});
  runtime::setUserMessageHandler(nullptr);
}

}  // namespace
