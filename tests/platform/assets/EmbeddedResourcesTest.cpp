/*
 * Exercises a static store of named byte arrays: tables go in through addTable, and get, has and
 * names answer from the tables added so far. Stopping the platform context empties the store, so
 * the fixture stops it around each test and no test inherits another's tables. Failures are
 * compared by their exact message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Context.h"
#include "platform/PlatformError.h"
#include "platform/assets/EmbeddedResources.h"

namespace {

using platform::PlatformError;
using platform::assets::EmbeddedResources;
using platform::assets::ResourceEntry;
using platform::assets::ResourceTable;

const unsigned char kOne[] = {1, 2, 3};
const unsigned char kTwo[] = {0xFF};
const unsigned char kThree[] = {7, 7};

// Written by hand and out of order on purpose: the store must not rely on it.
const ResourceEntry kEngine[] = {{"zeta", kOne, 3}, {"Beta", kTwo, 1}, {"alpha", kThree, 2}};
// "empty" has a real pointer but size 0: has a name, yields no bytes.
const ResourceEntry kGame[] = {{"gamma", kTwo, 1}, {"empty", kOne, 0}};
// The new name stands before the clashing one, so adding entry by entry until the clash would
// leave "new_one" behind.
const ResourceEntry kClash[] = {{"new_one", kOne, 3}, {"alpha", kTwo, 1}};
const ResourceEntry kSelfClash[] = {{"twice", kOne, 3}, {"twice", kTwo, 1}};

class EmbeddedResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::Context::stop(); }
  void TearDown() override { platform::Context::stop(); }
};

// Takes a plain function pointer, so the lambdas passed in can capture nothing. Other exception
// types pass through and fail the test.
std::string messageOf(void (*f)()) {
  try {
    f();
  } catch (const PlatformError& e) {
    return e.message();
  }
  return "(nothing raised)";
}

TEST_F(EmbeddedResourcesTest, FindsEveryNameOfEveryTable) {
  EmbeddedResources::addTable({kEngine, 3});
  EmbeddedResources::addTable({kGame, 2});
  for (const ResourceEntry& e : kEngine) {
    auto bytes = EmbeddedResources::get(e.name);
    ASSERT_EQ(bytes.size(), e.size) << e.name;
    // Comparing addresses shows that get hands out the table's own array and not a copy.
    EXPECT_EQ(static_cast<const void*>(bytes.data()), static_cast<const void*>(e.bytes)) << e.name;
  }
  EXPECT_EQ(EmbeddedResources::get("gamma").size(), 1u);
  EXPECT_TRUE(EmbeddedResources::get("empty").empty());
  EXPECT_TRUE(EmbeddedResources::has("Beta"));
  EXPECT_FALSE(EmbeddedResources::has("beta"));
  // Names come back in byte order, where capitals sort before small letters: "Beta" precedes
  // "alpha".
  EXPECT_EQ(EmbeddedResources::names(), (std::vector<std::string>{"Beta", "alpha", "empty", "gamma", "zeta"}));
}

TEST_F(EmbeddedResourcesTest, UnknownNameRaises) {
  EmbeddedResources::addTable({kEngine, 3});
  // "zet" is a prefix of "zeta" and "zetaa" below extends it, so a lookup has to match the whole
  // name.
  EXPECT_EQ(messageOf([] { EmbeddedResources::get("zet"); }), "Resource not found: zet");
  EXPECT_EQ(messageOf([] { EmbeddedResources::get(""); }), "Resource not found: ");
  EXPECT_FALSE(EmbeddedResources::has("zetaa"));
}

TEST_F(EmbeddedResourcesTest, NameClaimedTwiceRaisesAndAddsNothing) {
  EmbeddedResources::addTable({kEngine, 3});
  EXPECT_EQ(messageOf([] { EmbeddedResources::addTable({kClash, 2}); }), "Resource defined twice: alpha");
  EXPECT_FALSE(EmbeddedResources::has("new_one"));
  EXPECT_EQ(EmbeddedResources::get("alpha").size(), 2u);  // the first claim stands

  EXPECT_EQ(messageOf([] { EmbeddedResources::addTable({kSelfClash, 2}); }), "Resource defined twice: twice");
  EXPECT_FALSE(EmbeddedResources::has("twice"));

  // All three names clash here; the one reported is the first in sorted order, not "zeta", which
  // is first in the table.
  EXPECT_EQ(messageOf([] { EmbeddedResources::addTable({kEngine, 3}); }), "Resource defined twice: Beta");
}

TEST_F(EmbeddedResourcesTest, EachStartBeginsEmpty) {
  EmbeddedResources::addTable({kEngine, 3});
  platform::Context::stop();
  EXPECT_FALSE(EmbeddedResources::has("alpha"));
  EXPECT_TRUE(EmbeddedResources::names().empty());
  EmbeddedResources::addTable({kEngine, 3});  // no longer a second claim
  EXPECT_TRUE(EmbeddedResources::has("alpha"));
}

}  // namespace
