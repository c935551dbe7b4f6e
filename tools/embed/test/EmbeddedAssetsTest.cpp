// The tables the build compiles into vorn and tarro hold exactly the files of
// assets/resources.txt, byte for byte, and the two tables claim no name twice.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/GameResources.h"
#include "platform/Context.h"
#include "platform/assets/EmbeddedResources.h"
#include "vorn/EngineResources.h"

namespace {

using platform::assets::EmbeddedResources;

struct Listed {
  std::string name, file, group;
};

// Turns the list into one record per file, each tagged with the last bracketed heading above it.
// Words end at whitespace, so neither a name nor a path can contain a space.
std::vector<Listed> readList() {
  std::ifstream in(std::string(VORN_ASSET_DIR) + "/resources.txt");
  std::vector<Listed> out;
  std::string line, group;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string name, file;
    // A blank line yields no word. The extraction is tested first, so name[0] is read only from a
    // word that exists.
    if (!(words >> name) || name[0] == '#') continue;
    if (name[0] == '[') {
      // Drops both brackets: "[engine]" has 8 characters, and the 6 from index 1 give "engine".
      group = name.substr(1, name.size() - 2);
      continue;
    }
    words >> file;
    out.push_back({name, file, group});
  }
  return out;
}

// Binary mode and stream buffer iterators keep line ends and whitespace as they are. A file that
// cannot be opened gives an empty string, which the test rejects.
std::string fileBytes(const std::string& rel) {
  std::ifstream in(std::string(VORN_ASSET_DIR) + "/" + rel, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(EmbeddedAssets, BothTablesHoldTheListedFiles) {
  platform::Context::stop();
  EmbeddedResources::addTable(vorn::engineResources());
  EmbeddedResources::addTable(game::gameResources());
  std::vector<Listed> listed = readList();
  // An unreadable list would be empty and leave the loops nothing to check. Adding or removing a
  // resource means changing this number.
  ASSERT_EQ(listed.size(), 22u);
  EXPECT_EQ(EmbeddedResources::names().size(), listed.size());
  for (const Listed& l : listed) {
    ASSERT_TRUE(EmbeddedResources::has(l.name)) << l.name;
    auto bytes = EmbeddedResources::get(l.name);
    std::string expected = fileBytes(l.file);
    ASSERT_FALSE(expected.empty()) << l.file;
    // The sizes are compared first because std::equal takes no end for the second range and would
    // read past it.
    EXPECT_TRUE(bytes.size() == expected.size() &&
                std::equal(expected.begin(), expected.end(), bytes.begin(),
                           [](char c, std::byte b) { return static_cast<unsigned char>(c) == std::to_integer<unsigned>(b); }))
        << l.name << " differs from " << l.file;
  }
  // Each group went to its own table.
  auto inTable = [](platform::assets::ResourceTable t, const std::string& name) {
    // The store searches across its tables, so only a scan of a single table shows where a name
    // lives.
    for (std::size_t i = 0; i < t.count; ++i)
      if (name == t.entries[i].name) return true;
    return false;
  };
  // Any group other than "engine" is expected in the game's table.
  for (const Listed& l : listed)
    EXPECT_TRUE(inTable(l.group == "engine" ? vorn::engineResources() : game::gameResources(), l.name)) << l.name;
  platform::Context::stop();
}

}  // namespace
