// The table vorn-embed writes for the fixture's [first] group.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Context.h"
#include "platform/assets/EmbeddedResources.h"
#include "platform/assets/ResourceTable.h"

namespace embedtest {
// Declared outside the unnamed namespace, where the same line would declare a different function
// with internal linkage.
platform::assets::ResourceTable fixtureTable();
}

namespace {

using platform::assets::ResourceTable;

// The length comes from the table, not from a terminating zero, so zero bytes would be kept.
std::string text(const unsigned char* bytes, std::size_t size) { return std::string(bytes, bytes + size); }

TEST(EmbedTable, HoldsOnlyItsGroupSortedByByteValue) {
  ResourceTable t = embedtest::fixtureTable();
  std::vector<std::string> names;
  for (std::size_t i = 0; i < t.count; ++i) names.emplace_back(t.entries[i].name);
  // Capitals and '_' sort before lower case; [second] stays out.
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "_empty", "alpha", "zeta"}));
}

TEST(EmbedTable, CarriesEveryFileByteForByte) {
  ResourceTable t = embedtest::fixtureTable();
  // An assertion that stops the test, since the lines below index entries 0 to 3.
  ASSERT_EQ(t.count, 4u);
  ASSERT_EQ(t.entries[0].size, 256u);
  // Byte i holds the value i, so zero, line ends and values above 127 are all shown to survive
  // embedding.
  for (unsigned i = 0; i < 256; ++i) ASSERT_EQ(t.entries[0].bytes[i], i) << "byte " << i;
  EXPECT_EQ(t.entries[1].size, 0u);
  EXPECT_EQ(text(t.entries[2].bytes, t.entries[2].size), "hello\n");
  EXPECT_EQ(text(t.entries[3].bytes, t.entries[3].size), "hello\n");
}

TEST(EmbedTable, IsFoundThroughTheStore) {
  platform::Context::stop();
  platform::assets::EmbeddedResources::addTable(embedtest::fixtureTable());
  auto bytes = platform::assets::EmbeddedResources::get("Alpha");
  ASSERT_EQ(bytes.size(), 256u);
  // std::byte does not convert to int by itself. The value 200 would show up as -56 if it passed
  // through a signed char.
  EXPECT_EQ(std::to_integer<int>(bytes[200]), 200);
  EXPECT_TRUE(platform::assets::EmbeddedResources::get("_empty").empty());
  platform::Context::stop();
}

}  // namespace
