/*
 * Drives a VxReplay through its whole cycle: key states are recorded step by step, written out as
 * text, read back and played onto the keyboard again. The fixture starts a headless platform and a
 * fresh keyboard, so each test moves keys and calls the replay directly, without running game
 * frames. In the text the first line is the seed, and each further line is one record: a step
 * number, "k" with code:value pairs, then "m" with the mouse numbers. Recording, loading, saving
 * and playing share one list of records, a step counter and a marker to the next record, so a test
 * rewinds before playing what it recorded.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Lib.h"
#include "platform/backend/headless/Harness.h"
#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/VxG.h"
#include "vorn/input/VxInputState.h"
#include "vorn/input/keyboard/VxKey.h"
#include "vorn/input/keyboard/VxKeyboard.h"
#include "vorn/system/frontEnds/InputFrontEnd.h"
#include "vorn/system/replay/CodeValuePair.h"
#include "vorn/system/replay/FrameRecord.h"
#include "vorn/system/replay/MouseRecord.h"
#include "vorn/system/replay/VxReplay.h"

using platform::Lib;
using platform::backend::headless::Harness;
using runtime::make;
using runtime::Ref;
using vorn::VxG;
using vorn::input::keyboard::VxKey;
using vorn::input::keyboard::VxKeyboard;
using vorn::system::replay::CodeValuePair;
using vorn::system::replay::FrameRecord;
using vorn::system::replay::MouseRecord;
using vorn::system::replay::VxReplay;

namespace {

using Pairs = std::vector<std::pair<int32_t, int32_t>>;

// A null key list and an empty one both come back as an empty vector, so a test that cares about
// the difference has to look at keys itself.
Pairs pairsOf(const FrameRecord& record) {
  Pairs out;
  if (record.keys)
    for (const auto& p : *record.keys) out.emplace_back(p->code, p->value);
  return out;
}

// The order x, y, button, wheel is the order of the four numbers in the text. No mouse record
// gives nullopt, which stays distinct from a record of four zeros.
std::optional<std::vector<int32_t>> mouseOf(const FrameRecord& record) {
  if (!record.mouse) return std::nullopt;
  return std::vector<int32_t>{record.mouse->x, record.mouse->y, record.mouse->button, record.mouse->wheel};
}

// A keyboard in the input front end, as the game object sets it up.
class VxReplayTest : public EngineTest {
 protected:
  Harness harness;
  Ref<VxReplay> replay;

  void SetUp() override {
    EngineTest::SetUp();
    Lib::create(nullptr, 640, 480, 30, 0, 0, "t");
    VxG::keys = VxG::inputs->add(make<VxKeyboard>());
    replay = make<VxReplay>();
  }
  // TearDown runs before the harness member is destroyed, so the keyboard put into VxG is let go
  // while the platform still exists.
  void TearDown() override { vorn::initStatics(); }

  // The list is indexed by the key code itself and the entry is dereferenced at once, so code must
  // be one that the keyboard has a key for.
  VxKey& key(int32_t code) { return *(*VxG::keys->_keyList)[static_cast<std::size_t>(code)]; }
};

TEST_F(VxReplayTest, ARecordingSavesOneLinePerStepWithInputAndPlaysBackStepByStep) {
  EXPECT_EQ(replay->save(), std::nullopt) << "no records: no text, not even the seed";
  replay->create(12);
  // As the steps' input updates leave the key: just pressed, held, released.
  key(65).press();
  // The first update after press leaves the key just pressed, recorded as 2; the update before the
  // next recording turns it into held, recorded as 1.
  key(65).update();
  replay->recordFrame();
  key(65).update();
  replay->recordFrame();
  key(65).release();
  key(65).update();
  replay->recordFrame();  // nothing stored
  key(65).update();
  replay->recordFrame();
  // The step counter runs on through the two steps without input, while the record count covers
  // just the two steps that had a key down.
  EXPECT_EQ(replay->frame, 4);
  EXPECT_EQ(replay->frameCount, 2);
  EXPECT_EQ(replay->save(), "12\n0k65:2m\n1k65:1m\n");

  // Recording left the counter at 4, past both records, so playback has to start again from step
  // 0.
  replay->rewind();
  replay->playNextFrame();
  EXPECT_EQ(key(65).current, vorn::input::VxInputState::JUST_PRESSED);
  replay->playNextFrame();
  EXPECT_EQ(key(65).current, vorn::input::VxInputState::PRESSED);
  EXPECT_FALSE(replay->finished);
  // Both records are used up by now, so this call lets go of the held key and marks the end.
  replay->playNextFrame();
  EXPECT_EQ(key(65).current, vorn::input::VxInputState::JUST_RELEASED) << "every key released";
  EXPECT_TRUE(replay->finished);
  EXPECT_EQ(replay->frame, 2) << "the frame stops advancing";
  replay->playNextFrame();
  EXPECT_EQ(key(65).current, vorn::input::VxInputState::RELEASED) << "from then on it only resets";
  EXPECT_EQ(replay->frame, 2);
  replay->rewind();
  EXPECT_FALSE(replay->finished);
}

TEST_F(VxReplayTest, SavingAndLoadingKeepsSeedRecordsPairsAndMouse) {
  // The seed is negative, the step numbers have gaps, the middle record has a mouse but no keys
  // and the outer two have keys but no mouse. A round trip must keep each of these.
  const std::string text = "-7\n3k39:1,65:2m\n9km1,-2,3,4\n12k200:1m\n";
  replay->load(text);
  EXPECT_EQ(replay->seed, -7);
  ASSERT_EQ(replay->frameCount, 3);
  const auto& frames = *replay->_frames;
  EXPECT_EQ(frames[0]->frame, 3);
  EXPECT_EQ(pairsOf(*frames[0]), (Pairs{{39, 1}, {65, 2}}));
  EXPECT_EQ(frames[0]->mouse, nullptr);
  EXPECT_EQ(frames[1]->keys, nullptr);
  EXPECT_EQ(mouseOf(*frames[1]), (std::vector<int32_t>{1, -2, 3, 4}));
  EXPECT_EQ(replay->save(), text);

  auto again = make<VxReplay>();
  // Comparing the records of a second replay, not just the two texts, shows that what was saved
  // also loads to the same values.
  again->load(*replay->save());
  ASSERT_EQ(again->frameCount, replay->frameCount);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ((*again->_frames)[i]->frame, frames[i]->frame);
    EXPECT_EQ(pairsOf(*(*again->_frames)[i]), pairsOf(*frames[i]));
    EXPECT_EQ(mouseOf(*(*again->_frames)[i]), mouseOf(*frames[i]));
  }
  // The line of a made record, as the format describes it.
  auto line = make<FrameRecord>()->create(37.9, std::make_shared<FrameRecord::PairList>(FrameRecord::PairList{
                                                     make<CodeValuePair>(39, 1), make<CodeValuePair>(65, 2)}));
  // The step 37.9 is cut to 37, and with no mouse given the line ends right after the "m".
  EXPECT_EQ(line->save(), "37k39:1,65:2m");
}

TEST_F(VxReplayTest, MalformedLinesAreSkippedOrReadAsZeroNeverRefusedWhole) {
  // When stored is false the line must make no record, and the other fields are not looked at. In
  // "5k1:2,x,3:4:5,6:7m" the pieces x and 3:4:5 do not split into exactly two parts, so just {1,
  // 2} and {6, 7} remain. Hexadecimal is read, 0x1F as 31 and 0x41 as 65, and numbers too large
  // for 32 bits end at the nearest limit.
  struct Case {
    const char* line;
    bool stored;
    int32_t frame;
    Pairs keys;
    std::optional<std::vector<int32_t>> mouse;
  } cases[] = {
      {"12k", false, 0, {}, std::nullopt},  // fewer than 4 characters
      {"123k", true, 123, {}, std::nullopt},
      {"5k1:2,x,3:4:5,6:7m", true, 5, {{1, 2}, {6, 7}}, std::nullopt},
      {"7kA:Bm", true, 7, {{0, 0}}, std::nullopt},
      {"8km1,2,3", true, 8, {}, std::nullopt},                       // fewer than 4 mouse numbers
      {"9km1,2,3,4,5", true, 9, {}, std::vector<int32_t>{1, 2, 3, 4}},  // a fifth is ignored
      {"4k1:1k2:2m5,5,5,5", true, 4, {{1, 1}}, std::nullopt},                  // after a second "k": ignored
      {"4k1:1m5,5,5,5m6,6,6,6", true, 4, {{1, 1}}, std::vector<int32_t>{5, 5, 5, 5}},  // and a second "m"
      {"xyzk1:1m", true, 0, {{1, 1}}, std::nullopt},
      {"0x1Fk0x41:2m", true, 31, {{65, 2}}, std::nullopt},
      {"99999999999k-99999999999:99999999999m", true, INT32_MAX, {{INT32_MIN, INT32_MAX}}, std::nullopt},
      {"plain words", true, 0, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    // Each load replaces the former records, so the count speaks for this line alone. The seed
    // line in front is needed because the first line is not read as a record.
    replay->load(std::string("1\n") + c.line + "\n");
    ASSERT_EQ(replay->frameCount, c.stored ? 1 : 0) << c.line;
    // A line that was not stored leaves the list empty, so there is no record 0 to read.
    if (!c.stored) continue;
    const FrameRecord& r = *(*replay->_frames)[0];
    EXPECT_EQ(r.frame, c.frame) << c.line;
    EXPECT_EQ(pairsOf(r), c.keys) << c.line;
    EXPECT_EQ(r.keys == nullptr, c.keys.empty()) << c.line << ": keys stay null when no piece counts";
    EXPECT_EQ(mouseOf(r), c.mouse) << c.line;
  }
}

TEST_F(VxReplayTest, TextsOfAnyShapeLoad) {
  // The last line tests the order of work: if the CR counted, "12k" would reach 4 characters and
  // be stored, and the two saved texts would differ.
  replay->load("12\r\n0k65:2m1,2,3,4\r\n\r\n1k65:1m\r\n12k\r\n");
  const std::string crlf = *replay->save();
  replay->load("12\n0k65:2m1,2,3,4\n\n1k65:1m\n12k\n");
  EXPECT_EQ(crlf, *replay->save()) << "CR LF line ends load as LF ones";
  // The blank line and "12k" are too short to store, so two of the four lines after the seed
  // remain.
  EXPECT_EQ(replay->frameCount, 2);

  replay->load("42");
  EXPECT_EQ(replay->seed, 42) << "without any LF: only a seed";
  EXPECT_EQ(replay->frameCount, 0);
  EXPECT_EQ(replay->save(), std::nullopt);
  replay->load("");
  EXPECT_EQ(replay->seed, 0);
  replay->load("seed\n");
  EXPECT_EQ(replay->seed, 0);
  // The length 9 has to be given, since a string built from the bare literal would end at the NUL.
  replay->load(std::string("5\n1k\0:1m\n", 9));
  EXPECT_EQ(replay->frameCount, 1) << "a NUL byte is just another character";
}

TEST_F(VxReplayTest, PlaybackSkipsUnknownKeyCodesAndStopsAtAFrameItAlreadyPassed) {
  // The pairs around 66:2 carry codes that name no key and must not keep it from being applied.
  // The records stand in the step order 0, 2, 1, which the end of the test relies on.
  replay->load("0\n0k-5:2,300:2,66:2,0:1m\n2k65:2m\n1k67:2m\n");
  replay->playNextFrame();
  EXPECT_EQ(key(66).current, 2) << "the pairs naming a key apply";
  replay->playNextFrame();  // step 1: the next record is step 2
  // A step without a record still resets the keys, so 66 goes from just pressed to just released.
  EXPECT_EQ(key(66).current, vorn::input::VxInputState::JUST_RELEASED);
  replay->playNextFrame();
  EXPECT_EQ(key(65).current, 2);
  // Step 1 comes after step 2: it never matches again.
  for (int i = 0; i < 5; ++i) replay->playNextFrame();
  // The counter is past 1 while the marker still points at index 2, the record for step 1, so the
  // end of the list is not reached.
  EXPECT_FALSE(replay->finished);
  EXPECT_EQ(replay->_marker, 2);
  EXPECT_EQ(key(67).current, 0);
}

TEST_F(VxReplayTest, TheReservationDoublesAndDestroyDropsTheRecords) {
  EXPECT_EQ(replay->_capacity, 100);
  EXPECT_EQ(replay->frameCount, 0);
  std::string text = "3\n";
  for (int i = 0; i < 100; ++i) text += std::to_string(i) + "k1:1m\n";
  replay->load(text);
  EXPECT_EQ(replay->frameCount, 100);
  // The hundredth record fills the first reservation and doubles it at once, before a record 101
  // needs the room.
  EXPECT_EQ(replay->_capacity, 200);
  EXPECT_EQ(replay->_frames->size(), 100u) << "a reservation only";

  // Holding a reference keeps this record alive past destroy, so the test can see that its key
  // list was dropped too.
  Ref<FrameRecord> first = (*replay->_frames)[0];
  replay->destroy();
  EXPECT_EQ(replay->_frames, nullptr);
  EXPECT_EQ(first->keys, nullptr);
  EXPECT_EQ(first->frame, 0);
  EXPECT_EQ(replay->frameCount, 100) << "the other fields remain";
  // Without a list nothing is stored, played or saved; nothing fails.
  replay->recordFrame();
  replay->playNextFrame();
  EXPECT_TRUE(replay->finished);
  EXPECT_EQ(replay->save(), std::nullopt);
  // create makes a new list, so a destroyed replay can be used again, and the count left at 100
  // returns to 0.
  replay->create(5);
  EXPECT_EQ(replay->seed, 5);
  EXPECT_EQ(replay->frameCount, 0);
}

TEST_F(VxReplayTest, TheFourClassesByName) {
  for (const char* name : {"vorn.system.replay.CodeValuePair", "vorn.system.replay.MouseRecord",
                           "vorn.system.replay.FrameRecord", "vorn.system.replay.VxReplay"})
    EXPECT_NE(runtime::findClass(name), nullptr) << name;
  Ref<runtime::Object> byName = runtime::findClass("vorn.system.replay.VxReplay")->createInstance();
  // From here on everything goes through reflection, so renaming a method or field, or no longer
  // registering it, breaks this test even if the C++ callers still compile.
  runtime::callMethod(byName, "load", {runtime::Dynamic("4\n0k65:2m\n")});
  EXPECT_EQ(runtime::getField(byName, "frameCount").asInt(), 1);
  EXPECT_EQ(runtime::getField(byName, "seed").asInt(), 4);
  EXPECT_EQ(runtime::callMethod(byName, "save").asString(), "4\n0k65:2m\n");
  runtime::Dynamic frames = runtime::getField(byName, "_frames");
  // This has to hold before the array pointer is dereferenced below; the assert ends the test
  // otherwise.
  ASSERT_NE(frames.asArray(), nullptr);
  runtime::Dynamic keys = runtime::getField((*frames.asArray())[0].asObject(), "keys");
  ASSERT_EQ(keys.asArray()->size(), 1u);
  EXPECT_EQ(runtime::getField((*keys.asArray())[0].asObject(), "value").asInt(), 2);
}

}  // namespace
