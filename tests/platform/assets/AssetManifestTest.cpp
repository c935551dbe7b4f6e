#include "platform/assets/AssetManifest.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/Error.h"

using platform::assets::AssetManifest;
using platform::assets::AssetType;

namespace {

std::string text(const std::string& s) { return "y" + std::to_string(s.size()) + ":" + s; }

std::string manifestWithRecords(const std::string& path, int records) {
  // R0 "id", R1 the path, R2 "path", R3 "type", R4 "IMAGE": every later record
  // repeats them by reference, a few bytes each.
  std::string m = "ao" + text("id") + text(path) + text("path") + "R1" + text("type") + text("IMAGE") + "g";
  for (int i = 1; i < records; ++i) m += "oR0R1R2R1R3R4g";
  return m + "h";
}

}  // namespace

// References repeat a text without its bytes: 4 MB of file could hand out
// gigabytes of entries. Short texts repeated any number of times still read.
TEST(AssetManifest, TheTextsHandedOutAreBounded) {
  auto entries = AssetManifest::read(manifestWithRecords("images/a.png", 10000));
  ASSERT_EQ(entries.size(), 10000u);
  EXPECT_EQ(entries.back().path, "images/a.png");
  EXPECT_EQ(entries.back().type, AssetType::IMAGE);

  const std::string huge = manifestWithRecords(std::string(65536, 'p'), 300);  // 19 MB of paths and ids
  try {
    AssetManifest::read(huge);
    ADD_FAILURE() << "read";
  } catch (const runtime::Error& e) {
    EXPECT_NE(e.message().find(": more than 16 MiB of text"), std::string::npos) << e.message();
  }
}
