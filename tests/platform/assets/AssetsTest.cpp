/*
 * Checks how Assets finds a library for an id, asks it in a fixed order, caches bitmaps and logs
 * the reason when it has nothing to give. The fixture installs a factory that supplies a fake
 * default library, and collects trace lines in a log. Tests then compare three things: what the
 * library was asked, what was logged and whether two results are the same object. Libraries,
 * factory and cache live until the platform context stops, so the fixture stops it around each
 * test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Context.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/utils/ByteArray.h"
#include "runtime/Entry.h"

namespace {

using platform::Ref;
using platform::assets::AssetLibrary;
using platform::assets::AssetType;
using platform::assets::Assets;
using platform::assets::assetTypeName;
using platform::display::BitmapData;
using platform::utils::ByteArray;

// A library that holds what the test puts in it and records what it is asked.
class FakeLibrary : public AssetLibrary {
 public:
  // Ids without a library prefix, as Assets passes them on. Only exists looks here; the getters
  // answer for any id.
  std::map<std::string, AssetType> held;
  // The answer isLocal gives for every id.
  bool local = true;
  std::vector<std::string> asked;  // "<op> <id>"
  // Counts the bitmaps created, which tells a cached result from a new request to the library.
  int made = 0;

  // A missing type or BINARY matches any held id, other types only their own. With "pic" held as
  // IMAGE, a request for null, IMAGE or BINARY succeeds and one for SOUND fails.
  bool exists(const std::string& id, std::optional<AssetType> type) override {
    asked.push_back("exists " + id + " " + (type ? assetTypeName(*type) : "null"));
    auto it = held.find(id);
    return it != held.end() && (!type || *type == it->second || *type == AssetType::BINARY);
  }
  bool isLocal(const std::string& id, std::optional<AssetType>) override {
    asked.push_back("isLocal " + id);
    return local;
  }
  // Each call makes a new object, so equal pointers in a test mean that the cache answered. An id
  // that is not held gets a bitmap too, so a null result shows that Assets stopped before asking.
  Ref<BitmapData> getBitmapData(const std::string& id) override {
    asked.push_back("getBitmapData " + id);
    ++made;
    return std::make_shared<BitmapData>();
  }
  Ref<ByteArray> getBytes(const std::string& id) override {
    asked.push_back("getBytes " + id);
    auto bytes = platform::make<ByteArray>();
    bytes->data = {'h', 'i', ' ', 0xC3, 0xA9};
    return bytes;
  }
  // This and list leave no entry in the record of questions, so expected records need not mention
  // them.
  std::optional<std::string> getPath(const std::string& id) override { return "path/of/" + id; }
  std::vector<std::string> list(std::optional<AssetType>) override { return {"one", "two"}; }
};

class AssetsTest : public ::testing::Test {
 protected:
  // Stopping comes first because it forgets the factory; done after the installation below, it
  // would leave the tests with an empty default library.
  void SetUp() override {
    platform::Context::stop();
    runtime::setTraceHandler([this](const std::string& line) { log.push_back(line); });
    library = platform::make<FakeLibrary>();
    library->held = {{"pic", AssetType::IMAGE}, {"data", AssetType::BINARY}};
    auto lib = library;
    // Hands out the same library on every call, so the counter, not the result, shows how often
    // the factory ran.
    Assets::setDefaultLibraryFactory([this, lib] {
      ++factoryCalls;
      return lib;
    });
  }
  // The trace handler and the factory both hold a pointer to this fixture, so they must be gone
  // before it is destroyed.
  void TearDown() override {
    runtime::setTraceHandler(nullptr);
    platform::Context::stop();
  }

  Ref<FakeLibrary> library;
  std::vector<std::string> log;
  int factoryCalls = 0;
};

TEST_F(AssetsTest, IdsAreRoutedByTheirLibraryPrefix) {
  auto other = platform::make<FakeLibrary>();
  other->held = {{"a:b", AssetType::IMAGE}};
  Assets::registerLibrary("lib", other);

  // Library "lib" is asked for "a:b", the rest of the id with its own colon. The record shows the
  // order of questions: does it exist, is it local, then the bitmap itself.
  EXPECT_TRUE(Assets::getBitmapData("lib:a:b"));  // split at the first ':'
  EXPECT_EQ(other->asked, (std::vector<std::string>{"exists a:b IMAGE", "isLocal a:b", "getBitmapData a:b"}));
  // An id with another library's prefix neither asks the default library nor causes it to be made.
  EXPECT_TRUE(library->asked.empty());
  EXPECT_EQ(factoryCalls, 0);

  EXPECT_TRUE(Assets::getBitmapData("pic"));
  EXPECT_TRUE(Assets::getBitmapData("default:pic", false));
  EXPECT_EQ(factoryCalls, 1);  // made once, on first use
  EXPECT_EQ(Assets::getLibrary("default"), library);
  EXPECT_EQ(Assets::getLibrary("nothing"), nullptr);
  EXPECT_TRUE(log.empty());
}

TEST_F(AssetsTest, LogsWhyAGetterGivesNull) {
  EXPECT_EQ(Assets::getBitmapData("nolib:pic"), nullptr);
  EXPECT_EQ(Assets::getBitmapData("ghost"), nullptr);
  // "pic" has not been fetched in this test, so no cached bitmap can answer and the request gets
  // as far as the local check. The count of bitmaps stays at zero because none of the three
  // refusals reaches the getter.
  library->local = false;
  EXPECT_EQ(Assets::getBitmapData("pic"), nullptr);
  EXPECT_EQ(library->made, 0);
  EXPECT_EQ(log, (std::vector<std::string>{
                     "[Assets] There is no asset library named \"nolib\"",
                     "[Assets] There is no IMAGE asset with an ID of \"ghost\"",
                     "[Assets] IMAGE asset \"pic\" is not local",
                 }));
}

TEST_F(AssetsTest, EachGetterAsksForItsOwnKind) {
  struct Case {
    std::function<bool()> get;
    const char* line;
  };
  // The library does not hold "x", so every getter stops at the existence check and its log line
  // names the type it asked for. Text is looked up as BINARY, like bytes, and a path is looked up
  // without a type, so its line names none.
  const Case cases[] = {
      {[] { return !!Assets::getBitmapData("x"); }, "[Assets] There is no IMAGE asset with an ID of \"x\""},
      {[] { return !!Assets::getSound("x"); }, "[Assets] There is no SOUND asset with an ID of \"x\""},
      {[] { return !!Assets::getMusic("x"); }, "[Assets] There is no MUSIC asset with an ID of \"x\""},
      {[] { return !!Assets::getFont("x"); }, "[Assets] There is no FONT asset with an ID of \"x\""},
      {[] { return !!Assets::getBytes("x"); }, "[Assets] There is no BINARY asset with an ID of \"x\""},
      {[] { return Assets::getText("x").has_value(); }, "[Assets] There is no BINARY asset with an ID of \"x\""},
      {[] { return Assets::getPath("x").has_value(); }, "[Assets] There is no asset with an ID of \"x\""},
  };
  for (const Case& c : cases) {
    // Without this, each case would also see the lines of those before it.
    log.clear();
    EXPECT_FALSE(c.get());
    EXPECT_EQ(log, std::vector<std::string>{c.line});
  }
}

TEST_F(AssetsTest, CachedGetsShareOneObjectUncachedGetsDoNot) {
  Ref<BitmapData> first = Assets::getBitmapData("pic");
  EXPECT_EQ(Assets::getBitmapData("pic"), first);
  EXPECT_EQ(library->made, 1);

  // Passing false skips the cache both ways: the stored bitmap is not returned, and the new one
  // does not replace it.
  Ref<BitmapData> fresh = Assets::getBitmapData("pic", false);
  EXPECT_NE(fresh, first);
  EXPECT_NE(Assets::getBitmapData("pic", false), fresh);
  EXPECT_EQ(Assets::getBitmapData("pic"), first);  // an uncached get leaves the cache alone

  // Keyed by the full id: the same asset through its prefix is another entry.
  EXPECT_NE(Assets::getBitmapData("default:pic"), first);

  Assets::cache()->removeBitmapData("pic");
  // Removing an id that was never cached has no effect.
  Assets::cache()->removeBitmapData("never-there");
  EXPECT_NE(Assets::getBitmapData("pic"), first);
  Assets::cache()->clear();
  // Earlier requests have already raised the count, so only the difference matters: one more
  // bitmap after clearing means that the library was asked again.
  int before = library->made;
  Assets::getBitmapData("pic");
  EXPECT_EQ(library->made, before + 1);
}

TEST_F(AssetsTest, BytesTextPathExistsAndList) {
  Ref<ByteArray> bytes = Assets::getBytes("data");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(Assets::getText("data"), std::optional<std::string>("hi \xC3\xA9"));
  EXPECT_EQ(Assets::getPath("pic"), std::optional<std::string>("path/of/pic"));
  // Drops the questions from the calls above, so the record below holds those of exists alone.
  // "nolib:pic" is missing from it since there is no library to ask, and unlike a getter, exists
  // logs nothing about that.
  library->asked.clear();
  EXPECT_TRUE(Assets::exists("pic"));
  EXPECT_TRUE(Assets::exists("pic", AssetType::IMAGE));
  EXPECT_FALSE(Assets::exists("pic", AssetType::SOUND));
  EXPECT_FALSE(Assets::exists("nolib:pic"));
  EXPECT_EQ(Assets::list(AssetType::IMAGE), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(library->asked, (std::vector<std::string>{"exists pic null", "exists pic IMAGE", "exists pic SOUND"}));
  EXPECT_TRUE(log.empty());
}

TEST_F(AssetsTest, WithoutFactoryTheDefaultLibraryIsEmptyAndEachStartForgets) {
  Assets::registerLibrary("lib", library);
  platform::Context::stop();  // forgets the factory, the libraries and the cache
  EXPECT_EQ(Assets::getLibrary("lib"), nullptr);
  // With no factory left, an empty library is made on demand and then kept, as the second request
  // returning the same object shows.
  Ref<AssetLibrary> empty = Assets::getLibrary("default");
  ASSERT_TRUE(empty);
  EXPECT_NE(empty, library);
  EXPECT_EQ(Assets::getLibrary("default"), empty);
  EXPECT_FALSE(Assets::exists("pic"));
  EXPECT_TRUE(Assets::list().empty());
  EXPECT_EQ(Assets::getBitmapData("pic"), nullptr);
}

// The base class can be used as it is: it holds nothing, yet calls any id local. Its load passes
// the library itself to the callback before returning, so the result can be compared at once.
TEST(AssetLibraryTest, DefaultsAnswerNothingAndLoadAtOnce) {
  auto lib = platform::make<AssetLibrary>();
  EXPECT_FALSE(lib->exists("a", std::nullopt));
  EXPECT_FALSE(lib->exists("a", AssetType::TEXT));
  EXPECT_TRUE(lib->isLocal("a", AssetType::SOUND));
  EXPECT_EQ(lib->getBitmapData("a"), nullptr);
  EXPECT_EQ(lib->getBytes("a"), nullptr);
  EXPECT_EQ(lib->getFont("a"), nullptr);
  EXPECT_EQ(lib->getMovieClip("a"), nullptr);
  EXPECT_EQ(lib->getMusic("a"), nullptr);
  EXPECT_EQ(lib->getSound("a"), nullptr);
  EXPECT_FALSE(lib->getPath("a"));
  EXPECT_FALSE(lib->getText("a"));
  EXPECT_TRUE(lib->list(std::nullopt).empty());

  Ref<AssetLibrary> loaded;
  lib->load([&](const Ref<AssetLibrary>& l) { loaded = l; });
  EXPECT_EQ(loaded, lib);

  // The load operations hand over the getter's result, from an override too.
  auto fake = platform::make<FakeLibrary>();
  Ref<ByteArray> bytes;
  // Starts with a value so that the later nullopt proves the callback ran. FakeLibrary does not
  // override getText, so the base's empty answer arrives even though getBytes has data.
  std::optional<std::string> text = "unset";
  bool bitmapCalled = false;
  fake->loadBytes("d", [&](const Ref<ByteArray>& b) { bytes = b; });
  fake->loadText("d", [&](const std::optional<std::string>& t) { text = t; });
  fake->loadBitmapData("p", [&](const Ref<BitmapData>& b) { bitmapCalled = b != nullptr; });
  ASSERT_TRUE(bytes);
  // Five is the number of bytes the fake's override supplies, so the base's loadBytes did call the
  // override.
  EXPECT_EQ(bytes->data.size(), 5u);
  EXPECT_EQ(text, std::nullopt);
  EXPECT_TRUE(bitmapCalled);
}

}  // namespace
