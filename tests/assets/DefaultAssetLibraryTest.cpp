// The game's asset library: the engine's two sounds by asset id, and the
// data-only manifest reader.

#include <gtest/gtest.h>

#include <cstdio>
#include <cctype>
#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "assets/EmbeddedFixture.h"
#include "game/DefaultAssetLibrary.h"
#include "platform/Ref.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "platform/text/Font.h"
#include "platform/utils/ByteArray.h"
#include "runtime/Entry.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"

namespace {

using game::DefaultAssetLibrary;
using platform::make;
using platform::Ref;
using platform::assets::Assets;
using platform::assets::AssetType;

// These ids double as the expected content and order of the library's list further down.
const std::string kBeep = "assets/sounds/beep.ogg";
const std::string kJingle = "assets/sounds/vorn.ogg";

class DefaultAssetLibraryTest : public EmbeddedFixture {
 protected:
  // Made together with the fixture object, so before SetUp stops the old context and adds the
  // embedded tables. The library's constructor therefore cannot count on those tables being there.
  Ref<DefaultAssetLibrary> library = make<DefaultAssetLibrary>();
};

TEST_F(DefaultAssetLibraryTest, ExistsAnswersByKindWithSoundAndMusicStandingForEachOther) {
  struct Case {
    // A reference, so a case has to name a string that outlives the loop, as kBeep, kJingle and
    // other do.
    const std::string& id;
    std::optional<AssetType> type;
    bool exists;
  };
  const std::string other = "assets/sounds/other.ogg";
  // A missing type asks whether the id exists as anything. The beep is registered as SOUND, yet
  // also answers to MUSIC and BINARY, but not to IMAGE or TEXT.
  for (Case c : {Case{kBeep, AssetType::SOUND, true}, Case{kBeep, AssetType::MUSIC, true},
                 Case{kBeep, AssetType::BINARY, true}, Case{kBeep, std::nullopt, true},
                 Case{kBeep, AssetType::IMAGE, false}, Case{kBeep, AssetType::TEXT, false},
                 Case{kJingle, AssetType::SOUND, true}, Case{other, AssetType::SOUND, false},
                 Case{other, std::nullopt, false}, Case{other, AssetType::BINARY, false}}) {
    EXPECT_EQ(library->exists(c.id, c.type), c.exists) << c.id << " " << (c.type ? assetTypeName(*c.type) : "none");
  }
  EXPECT_TRUE(library->isLocal(kBeep, AssetType::SOUND));
  // A sound backed by an embedded class has no file path. The manifest tests use the same check to
  // see that a record did not touch the beep.
  EXPECT_FALSE(library->getPath(kBeep).has_value());

  const std::vector<std::string> both = {kBeep, kJingle};
  // Vector equality also pins the order, beep before jingle.
  EXPECT_EQ(library->list(AssetType::SOUND), both);
  EXPECT_EQ(library->list(AssetType::MUSIC), both);
  EXPECT_EQ(library->list(std::nullopt), both);
  EXPECT_TRUE(library->list(AssetType::IMAGE).empty());
}

TEST_F(DefaultAssetLibraryTest, EverySoundGetMakesANewSoundFromTheSameResource) {
  Ref<platform::media::Sound> first = library->getSound(kJingle);
  Ref<platform::media::Sound> second = library->getSound(kJingle);
  ASSERT_TRUE(first && second);
  // Compares the pointers: two gets give two objects, though their samples are the same.
  EXPECT_NE(first, second);
  // Lengths are in milliseconds and the tolerance leaves room for the codec: 2450 to 2550 passes
  // here.
  EXPECT_NEAR(first->get_length(), 2500, 50);
  EXPECT_EQ(first->pcm(), second->pcm());  // decoded once, shared
  Ref<platform::media::Sound> beep = library->getMusic(kBeep);
  ASSERT_TRUE(beep);
  EXPECT_NEAR(beep->get_length(), 150, 20);
  // The embedded classes are reachable by their names.
  const runtime::ClassInfo* cls = runtime::findClass("__ASSET__assets_sounds_beep_ogg");
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->getStatic("resourceName").asString(), "__ASSET__:sound___ASSET__assets_sounds_beep_ogg");
  // Creating by name must give a real Sound; a wrong type makes the cast null and fails the check.
  EXPECT_TRUE(std::dynamic_pointer_cast<platform::media::Sound>(cls->createInstance()));
}

TEST_F(DefaultAssetLibraryTest, OtherKindsOfARegisteredSoundAreACastErrorAndUnknownIdsGiveNothing) {
  // Wrapping the four getters as plain calls lets one loop check them, although their return types
  // differ.
  for (auto get : std::vector<std::function<void()>>{[&] { library->getBitmapData(kBeep); },
                                                      [&] { library->getBytes(kBeep); },
                                                      [&] { library->getFont(kBeep); },
                                                      [&] { library->getText(kBeep); }}) {
    try {
      get();
      // Reached only when the getter returned normally. An exception of another type is not caught
      // here and fails the test through the framework.
      ADD_FAILURE() << "no error";
    } catch (const runtime::Error& e) {
      EXPECT_STREQ(e.what(), "Invalid Cast");
    }
  }
  const std::string unknown = "nothing.png";
  EXPECT_EQ(library->getBitmapData(unknown), nullptr);
  EXPECT_EQ(library->getSound(unknown), nullptr);
  EXPECT_EQ(library->getBytes(unknown), nullptr);
  EXPECT_FALSE(library->getText(unknown).has_value());
  // The flag tells a callback that was given no text from a callback that was not run at all.
  bool called = false;
  library->loadText(unknown, [&](const std::optional<std::string>& text) {
    called = true;
    EXPECT_FALSE(text.has_value());
  });
  EXPECT_TRUE(called);
  Ref<platform::media::Sound> loaded;
  library->loadSound(kBeep, [&](const Ref<platform::media::Sound>& s) { loaded = s; });
  // Looked at straight after loadSound, so the callback must have run before the call returned.
  EXPECT_TRUE(loaded && loaded->get_length() > 0);
}

TEST_F(DefaultAssetLibraryTest, TheRegistryFindsTheBeepThroughTheLibraryAsDefault) {
  // The registry gets a maker and not the fixture's own library, so it works on a separate
  // instance.
  Assets::setDefaultLibraryFactory([] { return make<DefaultAssetLibrary>(); });
  Ref<platform::media::Sound> beep = Assets::getSound(kBeep);
  ASSERT_TRUE(beep);
  EXPECT_EQ(Assets::getSound(kBeep), beep);  // the registry caches
  EXPECT_TRUE(Assets::getSound("assets/sounds/vorn.ogg"));
  // Never asked for a bitmap: exists says no first.
  EXPECT_EQ(Assets::getBitmapData(kBeep), nullptr);
}

// Runs each case in a fresh folder, as the manifest is read from the working one.
class ManifestTest : public DefaultAssetLibraryTest {
 protected:
  std::filesystem::path previous, folder;
  std::vector<std::string> lines;

  void SetUp() override {
    DefaultAssetLibraryTest::SetUp();
    // Saved before the switch, as TearDown needs it to leave the folder again.
    previous = std::filesystem::current_path();
    folder = std::filesystem::temp_directory_path() /
             ("vorn_manifest_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The same seed and test name give the same path again, so leftovers of an earlier run are
    // cleared before the folder is made.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    // The handler holds this fixture's address, so TearDown has to unset it before the fixture is
    // destroyed.
    runtime::setTraceHandler([this](const std::string& line) { lines.push_back(line); });
  }
  void TearDown() override {
    runtime::setTraceHandler(nullptr);
    // Leaves the folder before deleting it, since some systems refuse to remove the working
    // directory.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
    DefaultAssetLibraryTest::TearDown();
  }
  static void write(const std::string& name, const std::string& content) {
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // loadManifest reads it. An existing file is replaced, and binary mode keeps the bytes as
    // given.
    std::ofstream(name, std::ios::binary) << content;
  }
  // A text as the serialised form writes it: URL-encoded, with its length.
  static std::string text(const std::string& s) {
    std::string encoded;
    // Unsigned, because isalnum is undefined for negative values, which a plain char may hold for
    // bytes above 0x7F.
    for (unsigned char c : s) {
      if (std::isalnum(c) || c == '.' || c == '_' || c == '-') {
        encoded += char(c);
      } else {
        // Room for the percent sign, two digits and the terminator.
        char hex[4];
        std::snprintf(hex, sizeof hex, "%%%02X", c);
        encoded += hex;
      }
    }
    // The length counts the encoded characters: "files/level.txt" has 15, its slash becomes %2F,
    // and the result is "y17:files%2Flevel.txt".
    return "y" + std::to_string(encoded.size()) + ":" + encoded;
  }
};

TEST_F(ManifestTest, WithoutAFileItSaysSoAndRegistersNothing) {
  library->loadManifest();
  EXPECT_EQ(lines, std::vector<std::string>{"Warning: Could not load asset manifest (bytes was null)"});
  // The two embedded sounds are still listed.
  EXPECT_EQ(library->list(std::nullopt).size(), 2u);
}

TEST_F(ManifestTest, RecordsAddPathsAndKindsForIdsWithoutAClass) {
  std::filesystem::create_directories("files");
  write("files/level.txt", "hello");
  // The second record names the beep, which has a class: it is left alone.
  // "R<n>" repeats the n-th text: R0 "id", R2 "path", R4 "type".
  write("manifest", "ao" + text("id") + text("level.txt") + text("path") + text("files/level.txt") + text("type") +
                        text("TEXT") + "g" + "oR0" + text(kBeep) + "R2" + text("elsewhere.ogg") + "R4" +
                        text("MUSIC") + "gh");
  library->loadManifest();
  // lines[0] is evaluated only when the check fails, so an empty list is not indexed.
  EXPECT_TRUE(lines.empty()) << lines[0];
  EXPECT_TRUE(library->exists("level.txt", AssetType::TEXT));
  EXPECT_FALSE(library->exists("level.txt", AssetType::SOUND));
  EXPECT_EQ(library->getPath("level.txt"), std::optional<std::string>("files/level.txt"));
  EXPECT_EQ(library->getText("level.txt"), std::optional<std::string>("hello"));
  EXPECT_FALSE(library->getPath(kBeep).has_value());
  // The second record offered MUSIC and a path for the beep; neither may have replaced what the
  // class gave.
  EXPECT_EQ(library->type.at(kBeep), AssetType::SOUND);
}

TEST_F(ManifestTest, AnythingButRecordsOfThreeTextsIsRefusedWithTheWarningAndChangesNothing) {
  // A valid record put ahead of the faulty part in most cases. If "a" exists afterwards, the
  // reader kept records from a manifest it refused.
  const std::string good = "o" + text("id") + text("a") + text("path") + text("a.png") + text("type") + text("IMAGE") + "g";
  struct Case {
    std::string content;
    const char* why;
  };
  // The faults can be counted out. The good record holds six texts, R0 to R5, so R9 is out of
  // range; "y9:idgh" promises nine characters where four are left; in "%4G" the G is no hex digit.
  // The empty content is a file that exists, unlike the missing one tested above.
  const std::vector<Case> cases = {
      {"a" + good + "o" + text("id") + text("b") + text("path") + text("b") + text("type") + text("WIDGET") + "gh",
       "unknown asset type \"WIDGET\""},
      // A record of a named class: nothing the file names is ever made.
      {"a" + good + "c" + text("platform.display.BitmapData") + text("id") + text("x") + "gh", "'o' was expected"},
      {"a" + good + "o" + text("id") + text("b") + text("path") + "i5" + text("type") + text("TEXT") + "gh",
       "a text was expected, not 'i'"},
      {"a" + good + "o" + text("id") + text("b") + text("type") + text("TEXT") + "gh", "lacks"},
      {"a" + good + "o" + text("id") + text("b") + text("id") + text("c") + "gh", "given twice"},
      {"a" + good + "o" + text("name") + text("b") + "gh", "unknown field \"name\""},
      {"a" + good, "unexpected end"},
      {"a" + good + "h" + "x", "data after the list"},
      {"a" + good + "oR9" + "gh", "text reference out of range"},
      {"a" + good + "oy999:idgh", "number too large"},
      {"a" + good + "oy9:idgh", "text runs past the end"},
      {"a" + good + "oy3:%4Gy1:agh", "bad escape"},
      {"o" + text("id") + "g", "'a' was expected"},
      {"", "unexpected end"},
  };
  for (const Case& c : cases) {
    // The handler only appends, so the previous case's warning must go before the count below.
    lines.clear();
    write("manifest", c.content);
    library->loadManifest();
    // Stops the test here on a wrong count, as lines[0] is read next.
    ASSERT_EQ(lines.size(), 1u) << c.content;
    const std::string& line = lines[0];
    EXPECT_EQ(line.rfind("Warning: Could not load asset manifest (Invalid manifest at ", 0), 0u) << line;
    EXPECT_NE(line.find(c.why), std::string::npos) << line;
    EXPECT_EQ(line.back(), ')') << line;
    EXPECT_FALSE(library->exists("a", std::nullopt)) << c.content;
    // The library is shared by the cases, so anything a refused manifest left behind would also
    // show in later ones.
    EXPECT_EQ(library->list(std::nullopt).size(), 2u) << c.content;
  }
}

}  // namespace
