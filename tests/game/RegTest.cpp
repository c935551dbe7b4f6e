// The registry: the save field's bytes, the save text's writer and readers
// with their literal quirks, the completion cap, and every kind of damaged or
// foreign save reading as no save.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/Reg.h"
#include "platform/utils/ByteArray.h"
#include "runtime/Dynamic.h"
#include "runtime/Number.h"
#include "support/GameTest.h"
#include "vorn/util/VxSave.h"

namespace {

using platform::utils::ByteArray;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using Map = Reg::SaveMap;

Ref<runtime::Record> record(std::vector<std::pair<std::string, Dynamic>> fields) {
  auto r = make<runtime::Record>();
  for (auto& [k, v] : fields) r->set(k, v);
  return r;
}

Ref<ByteArray> storedField() { return Reg::save->data->get(Reg::FIELD_NAME).as<ByteArray>(); }

// What the field holds, inflated, without touching the field itself.
std::vector<uint8_t> inflated(const Ref<ByteArray>& field) {
  auto copy = ByteArray::fromBytes(field->data);
  copy->uncompress();
  return copy->data;
}

Ref<ByteArray> compressed(std::vector<uint8_t> bytes) {
  auto array = ByteArray::fromBytes(bytes);
  array->compress();
  return array;
}

std::vector<uint8_t> withCount(const std::string& text) {
  auto array = make<ByteArray>();
  array->writeUTF(text);
  return array->data;
}

class RegTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_TRUE(Reg::save->bind(Reg::SLOT_NAME));
  }
};

TEST_F(RegTest, SaveFieldIsAZlibStreamOfACountedText) {
  auto map = record({{"tries", Dynamic(12)}, {"time", Dynamic(93.5)}, {"star1", Dynamic(false)}});
  ASSERT_TRUE(Reg::saveGame(*map));
  Ref<ByteArray> field = storedField();
  ASSERT_TRUE(field);
  ASSERT_GE(field->data.size(), 2u);
  EXPECT_EQ(field->data[0], 0x78);
  EXPECT_EQ(field->data[1], 0xDA);  // level 8
  const std::string text = "{tries => 12, time => 93.5, star1 => false}";
  std::vector<uint8_t> plain = inflated(field);
  ASSERT_EQ(plain.size(), 2 + text.size());
  EXPECT_EQ(plain[0] * 256 + plain[1], int(text.size()));
  EXPECT_EQ(std::string(plain.begin() + 2, plain.end()), text);
  EXPECT_TRUE(harness.storedFile("TarroDeda.slot").has_value());

  // Read back twice: loading puts the field back in its stored form.
  Map expected{{"tries", "12"}, {"time", "93.5"}, {"star1", "false"}};
  EXPECT_EQ(Reg::loadGame(), expected);
  EXPECT_EQ(storedField()->data[0], 0x78);
  EXPECT_EQ(inflated(storedField()), plain);
  EXPECT_EQ(Reg::loadGame(), expected);
}

// Each run as a new process: a fresh platform that finds only the stored file.
TEST(RegRestartTest, SaveSurvivesARestart) {
  std::vector<uint8_t> file;
  {
    platform::backend::headless::Harness first;
    game::initStatics();
    ASSERT_TRUE(Reg::save->bind(Reg::SLOT_NAME));
    ASSERT_TRUE(Reg::saveGame(*record({{"completion", Dynamic(37)}, {"a", Dynamic(runtime::newArray({1, 2, 3}))}})));
    Reg::loadGame();
    // A flush after a load stores what the load read.
    ASSERT_TRUE(Reg::save->flush());
    file = *first.storedFile("TarroDeda.slot");
    game::initStatics();
  }
  platform::backend::headless::Harness second;
  game::initStatics();
  second.putStoredFile("TarroDeda.slot", file);
  ASSERT_TRUE(Reg::save->bind(Reg::SLOT_NAME));
  EXPECT_EQ(Reg::loadGame(), (Map{{"completion", "37"}, {"a", "1#2#3"}}));
  game::initStatics();
}

TEST_F(RegTest, WriterText) {
  struct Case {
    Dynamic value;
    const char* text;
  };
  const Case cases[] = {
      {Dynamic(12), "12"},
      {Dynamic(-3), "-3"},
      {Dynamic(2.5), "2.5"},
      {Dynamic(3.0), "3"},
      {Dynamic(1234.56789012), "1234.56789"},
      {Dynamic(0.033), "0.033"},
      {Dynamic(0.0001), "0.0001"},
      // Where "%.10g" would take an exponent, plain decimal with the same digits.
      {Dynamic(0.00005), "0.00005"},
      {Dynamic(0.000012345678912), "0.00001234567891"},
      {Dynamic(1.234567891e10), "12345678910"},
      {Dynamic(9999999999.0), "9999999999"},
      {Dynamic(9999999999.9), "10000000000"},
      {Dynamic(1e15), "1000000000000000"},
      {Dynamic(true), "true"},
      {Dynamic(false), "false"},
      {Dynamic("abc"), "abc"},
      {Dynamic(runtime::newArray({Dynamic(1), Dynamic(2.5), Dynamic(true), Dynamic("x")})), "[1,2.5,true,x]"},
      {Dynamic(runtime::newArray()), "[]"},
  };
  for (const Case& c : cases) EXPECT_EQ(Reg::printValue(c.value), c.text) << c.text;
  EXPECT_EQ(Reg::printMap(runtime::Record()), "{}");
  EXPECT_EQ(Reg::printMap(*record({{"b", Dynamic(1)}, {"a", Dynamic("x")}})), "{b => 1, a => x}");
}

TEST_F(RegTest, EveryWrittenFloatReadsBack) {
  for (double v : {0.0, 0.5, 3.0, 93.5, 0.033, 1234.56789, 0.0001, 0.00005, 1.5e-9, 0.000012345678912, 9999999999.0,
                   1.234567891e10, 3.25e14, 1e20}) {
    std::string text = Reg::printValue(Dynamic(v));
    double back = Reg::parseFloat(text);
    double want = std::stod(runtime::formatFloat(v));  // the 10 digits written
    EXPECT_NEAR(back, want, std::fabs(want) * 1e-12) << text;
  }
}

// The literal array step: repeat on the first '[' and the first ']' while a
// '[' is left; a round that cannot find its ']' after its '[' never ends.
std::optional<std::string> literalArrays(std::string text) {
  while (text.find('[') != std::string::npos) {
    std::size_t l = text.find('['), m = text.find(']');
    if (m == std::string::npos || m < l) return std::nullopt;
    std::string middle = text.substr(l + 1, m - l - 1);
    for (char& c : middle)
      if (c == ',') c = '#';
    text = text.substr(0, l) + middle + text.substr(m + 1);
  }
  return text;
}

TEST_F(RegTest, ParseMapResultsAndQuirks) {
  struct Case {
    const char* text;
    Map map;
  };
  const Case cases[] = {
      {"{tries => 12, a => [1,2,3], star1 => true}", {{"tries", "12"}, {"a", "1#2#3"}, {"star1", "true"}}},
      {"{}", {{"", std::nullopt}}},
      {"", {{"", std::nullopt}}},
      {"{a => [], b => 1}", {{"a", ""}, {"b", "1"}}},
      {"{lonely, a => 1}", {{"lonely", std::nullopt}, {"a", "1"}}},
      {"{a=b=c}", {{"a", "b"}}},
      {"{a => 1, a => 2}", {{"a", "2"}}},
      {"{a => x]y}", {{"a", "x]y"}}},
      // Nested brackets keep the literal rule.
      {"{a => [1,[2,3]], b => 4}", {{"a", "1#2#3"}, {"b", "4"}}},
      {"{a => [[1,2],3], b => 4}", {{"a", "1#2#3"}, {"b", "4"}}},
      // Unreadable: no ']' after a '[', or the first ']' before it.
      {"{a => [1,2, b => 3}", {}},
      {"{a => ]1,2[, b => 3}", {}},
      {"{a => [1]], b => ]x[}", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Reg::parseMap(c.text), c.map) << c.text;
}

TEST_F(RegTest, ArrayStepEqualsTheLiteralLoop) {
  // Every text of up to 7 characters over the ones that matter.
  const std::string alphabet = "[],a";
  for (int length = 0; length <= 7; ++length) {
    int total = 1;
    for (int i = 0; i < length; ++i) total *= int(alphabet.size());
    for (int n = 0; n < total; ++n) {
      std::string text;
      for (int i = 0, k = n; i < length; ++i, k /= int(alphabet.size())) text += alphabet[std::size_t(k) % alphabet.size()];
      std::optional<std::string> flat = literalArrays(text);
      Map expected;
      if (flat) expected = Reg::parseMap(*flat);  // no bracket is left to change it
      ASSERT_EQ(Reg::parseMap(text), expected) << text;
    }
  }
}

TEST_F(RegTest, ValueParsers) {
  struct IntCase {
    const char* text;
    int32_t value;
  };
  for (IntCase c : {IntCase{"4031", 4031}, IntCase{"007", 7}, IntCase{"", 0}, IntCase{" 1 2>", 12}, IntCase{"1x2", 120},
                    IntCase{"-5", 50}})
    EXPECT_EQ(Reg::parseInt(c.text), c.value) << c.text;

  struct FloatCase {
    const char* text;
    double value;
  };
  for (FloatCase c : {FloatCase{"12.5", 12.5}, FloatCase{"0.033", 0.033}, FloatCase{"7", 7.0}, FloatCase{"3", 3.0},
                      FloatCase{"", 0.0}, FloatCase{"1234.56789", 1234.56789}})
    EXPECT_NEAR(Reg::parseFloat(c.text), c.value, 1e-12) << c.text;

  for (const char* t : {"true", " true ", "tr ue>"}) EXPECT_TRUE(Reg::parseBool(t)) << t;
  for (const char* t : {"TRUE", "false", "", "1"}) EXPECT_FALSE(Reg::parseBool(t)) << t;

  using Items = std::vector<std::string>;
  EXPECT_EQ(Reg::parseArray(""), Items{});
  EXPECT_EQ(Reg::parseArray("12"), Items{"12"});
  EXPECT_EQ(Reg::parseArray("1#2#3"), (Items{"1", "2", "3"}));
  EXPECT_EQ(Reg::parseArray("#"), (Items{"", ""}));

  EXPECT_EQ(Reg::charToNum("7"), 7);
  EXPECT_EQ(Reg::charToNum("0"), 0);
  EXPECT_EQ(Reg::charToNum("x"), -1);
  EXPECT_EQ(Reg::charToNum("12"), -1);
  EXPECT_EQ(Reg::charToNum(""), -1);
  EXPECT_EQ(Reg::cleanString(" a > b>"), "ab");
}

TEST_F(RegTest, CompletionCapAndClearedTotals) {
  Reg::lastCompletionPercent = 50;
  EXPECT_EQ(Reg::setLastCompletion(30), 50);
  EXPECT_EQ(Reg::setLastCompletion(300), 255);
  EXPECT_EQ(Reg::getLastCompletion(), 255);
  Reg::setTotalTries(9);
  Reg::setGameCompleteTime(12.5);
  Reg::oneHundredPercent = true;
  Reg::firstLoad = false;
  Reg::clearData();
  EXPECT_EQ(Reg::getTotalTries(), 0);
  EXPECT_EQ(Reg::getGameCompleteTime(), 0.0);
  EXPECT_EQ(Reg::getLastCompletion(), 0);
  EXPECT_FALSE(Reg::oneHundredPercent);
  EXPECT_FALSE(Reg::firstLoad);
}

TEST_F(RegTest, ClearSaveLeavesNoSave) {
  EXPECT_EQ(Reg::loadGame(), Map{});  // never written
  ASSERT_TRUE(Reg::saveGame(*record({{"tries", Dynamic(3)}})));
  ASSERT_TRUE(harness.storedFile("TarroDeda.slot").has_value());
  Reg::clearSave();
  EXPECT_FALSE(harness.storedFile("TarroDeda.slot").has_value());
  EXPECT_EQ(Reg::save->name, "TarroDeda");
  EXPECT_EQ(Reg::loadGame(), Map{});
}

TEST_F(RegTest, SaveGameFailsWithoutAStoreOrABinding) {
  harness.failStorage(true);
  EXPECT_FALSE(Reg::saveGame(*record({{"tries", Dynamic(3)}})));
  harness.failStorage(false);
  Reg::save->destroy();
  EXPECT_FALSE(Reg::saveGame(*record({{"tries", Dynamic(3)}})));
  EXPECT_EQ(Reg::loadGame(), Map{});
  // A text past the 16-bit count cannot be stored.
  ASSERT_TRUE(Reg::save->bind(Reg::SLOT_NAME));
  EXPECT_FALSE(Reg::saveGame(*record({{"big", Dynamic(std::string(70000, 'x'))}})));
}

TEST_F(RegTest, DamagedSavesReadAsNoSave) {
  std::vector<uint8_t> zeros(200000, 0);
  const struct {
    const char* what;
    Dynamic field;
  } cases[] = {
      {"a text, not bytes", Dynamic("{tries => 12}")},
      {"a number", Dynamic(12)},
      {"bytes that are no zlib stream", Dynamic(ByteArray::fromBytes(std::vector<uint8_t>{1, 2, 3, 4, 5}))},
      {"a stream cut short", [] {
         auto whole = compressed(withCount("{tries => 12}"));
         whole->data.resize(whole->data.size() - 3);
         return Dynamic(whole);
       }()},
      {"a text shorter than its count", Dynamic(compressed({0x00, 0x10, 'a', 'b'}))},
      {"a stream inflating past the largest save", Dynamic(compressed(zeros))},
      {"brackets that never close", Dynamic(compressed(withCount("{a => [1,2, b => 3}")))},
      {"a ']' before the first '['", Dynamic(compressed(withCount("{a => ]1[}")))},
  };
  for (const auto& c : cases) {
    Reg::save->data->set(Reg::FIELD_NAME, c.field);
    Ref<ByteArray> stored = c.field.as<ByteArray>();
    std::vector<uint8_t> before = stored ? stored->data : std::vector<uint8_t>{};
    EXPECT_EQ(Reg::loadGame(), Map{}) << c.what;
    // Left as it was, so it reads as no save again.
    if (stored) {
      EXPECT_EQ(stored->data, before) << c.what;
    }
    EXPECT_EQ(Reg::loadGame(), Map{}) << c.what;
  }
  // A stream of a stream of a save: the first read fails on the outer one's
  // content, and a second read must not find the inner save.
  Reg::save->data->set(Reg::FIELD_NAME, Dynamic(compressed(compressed(withCount("{tries => 12}"))->data)));
  EXPECT_EQ(Reg::loadGame(), Map{});
  EXPECT_EQ(Reg::loadGame(), Map{});
  // The bound is the largest valid save: one that fills it still reads.
  std::string longest = "{k => " + std::string(65535 - 7, 'v') + "}";
  Reg::save->data->set(Reg::FIELD_NAME, Dynamic(compressed(withCount(longest))));
  EXPECT_EQ(Reg::loadGame(), (Map{{"k", std::string(65535 - 7, 'v')}}));
}

// The file is planted before the slot is first read, so no bind in SetUp.
class RegFileTest : public GameTest {};

TEST_F(RegFileTest, AnUnreadableSlotFileIsNoSaveAndIsKept) {
  harness.putStoredFile("TarroDeda.slot", {'n', 'o', 't', ' ', 'a', ' ', 's', 'l', 'o', 't'});
  ASSERT_TRUE(Reg::save->bind(Reg::SLOT_NAME));
  EXPECT_EQ(Reg::loadGame(), Map{});
  bool kept = false;
  for (const std::string& name : harness.storedFileNames())
    kept = kept || name.rfind("TarroDeda.slot.unreadable-", 0) == 0;
  EXPECT_TRUE(kept);
}

}  // namespace
