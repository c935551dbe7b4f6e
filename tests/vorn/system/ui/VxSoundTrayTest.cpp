/*
 * Follows the volume tray from being shown, through its wait and its slide, to the moment it hides
 * and the settings are stored. A Game value builds all that a test needs: the window, an optional
 * beep asset, a save that counts its flushes, and the game that owns the tray. VxG::sound holds
 * the volume and mute flag that the tray draws and that end up in the settings slot; changeVolume
 * shows the tray by itself, while tests that use set_volume call show afterwards. Time passes
 * through harness.frame. A test that starts from stored settings has to put them into the harness
 * before it makes the Game.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/Lib.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/backend/headless/Harness.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "platform/storage/SlotCodec.h"
#include "platform/text/TextField.h"
#include "platform/utils/ByteArray.h"
#include "runtime/Dynamic.h"
#include "runtime/Entry.h"
#include "support/EngineTest.h"
#include "support/Golden.h"
#include "support/ResourceSoundLibrary.h"
#include "vorn/VxG.h"
#include "vorn/VxGame.h"
#include "vorn/system/frontEnds/CameraFrontEnd.h"
#include "vorn/system/frontEnds/SoundFrontEnd.h"
#include "vorn/system/ui/VxSoundTray.h"
#include "vorn/util/VxSave.h"

namespace {

using platform::Lib;
using platform::assets::AssetType;
using platform::backend::headless::Harness;
using platform::backend::headless::HeadlessConfig;
using platform::storage::SlotCodec;
using runtime::make;
using runtime::Ref;
using vorn::VxG;
using vorn::VxGame;
using vorn::system::ui::VxSoundTray;

// The same id is registered for the beep and expected in the trace line when the asset is absent,
// so it has to match the one the tray asks for.
constexpr const char* kBeepId = "assets/sounds/beep.ogg";

// Counts the flushes of the settings slot.
class CountingSave : public vorn::util::VxSave {
 public:
  int flushes = 0;
  // The real flush still runs after counting, so a test can check both how often the settings were
  // written and what the slot then holds.
  bool flush(int32_t minFileSize = 0, Completion onComplete = nullptr) override {
    ++flushes;
    return VxSave::flush(minFileSize, std::move(onComplete));
  }
};

// The volume is a Dynamic so that a test can also store text or NaN in its place. Without a mute
// argument the field is left out of the record, which is not the same as storing false.
std::vector<uint8_t> slotWith(runtime::Dynamic volume, std::optional<bool> mute = std::nullopt) {
  runtime::Record record;
  record.set("volume", std::move(volume));
  if (mute) record.set("mute", *mute);
  return SlotCodec::encode(record);
}

struct Saved {
  runtime::Dynamic volume, mute;
};

// Reads the stored file back through the codec, so it shows what was really written rather than
// what the save object holds in memory. A slot that is absent and one that cannot be decoded both
// give nullopt.
std::optional<Saved> savedSettings(Harness& harness) {
  auto file = harness.storedFile("vorn.slot");
  if (!file) return std::nullopt;
  Ref<runtime::Record> record = SlotCodec::decode(*file);
  if (!record) return std::nullopt;
  return Saved{record->get("volume"), record->get("mute")};
}

// The game as the program makes it: 160 by 120 at zoom 4 in a 640 by 480
// window; the tray is then scaled 2 and 92 units tall.
struct Game {
  Ref<CountingSave> save;
  Ref<VxGame> game;
  Ref<VxSoundTray> tray;

  explicit Game(bool withBeep = true) {
    Lib::create(nullptr, 640, 480, 30, 0, 0, "t");
    // Without the library there is nothing that can supply the beep, which is how the test for the
    // absent asset gets its failing lookup.
    if (withBeep)
      platform::assets::Assets::registerLibrary(
          "default", make<support::ResourceSoundLibrary>(kBeepId, "__ASSET__:sound___ASSET__assets_sounds_beep_ogg"));
    save = make<CountingSave>();
    // This has to come before the game is made, so that the game works with the counting save from
    // its start.
    VxG::save = save;
    game = make<VxGame>(160, 120, nullptr, 4.0, 30, 30, true);
    Lib::current()->addChild(game);
    tray = game->soundTray;
  }
};

class VxSoundTrayTest : public EngineTest {
 protected:
  void TearDown() override {
    // Drop the game and front ends while the platform still runs.
    vorn::initStatics();
  }
  // The alphas come in the order of the bars, shortest first; 1 is a lit bar and 0.5 an unlit one.
  std::vector<double> alphas(const VxSoundTray& tray) {
    std::vector<double> out;
    for (const auto& bar : tray._bars) out.push_back(bar->get_alpha());
    return out;
  }
};

TEST_F(VxSoundTrayTest, StartsHiddenAboveTheTopAtTwiceItsSizeCentredOnTheStage) {
  Harness harness;
  Game g;
  const VxSoundTray& tray = *g.tray;
  EXPECT_FALSE(tray.get_visible());
  EXPECT_FALSE(tray.active);
  EXPECT_DOUBLE_EQ(tray.get_scaleX(), 2);
  EXPECT_DOUBLE_EQ(tray.get_scaleY(), 2);
  EXPECT_DOUBLE_EQ(tray.get_x(), 240);  // (640 - 80 * 2) / 2
  EXPECT_DOUBLE_EQ(tray.get_y(), -92);  // (16 + 30) * 2
  // Panel, caption, then the ten bars standing on the line y = 15.
  ASSERT_EQ(tray.get_numChildren(), 12);
  auto panel = std::dynamic_pointer_cast<platform::display::Bitmap>(tray.getChildAt(0));
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->get_bitmapData()->get_width(), 80);
  EXPECT_EQ(panel->get_bitmapData()->get_height(), 30);
  EXPECT_EQ(panel->get_bitmapData()->getPixel32(40, 15), 0x7F000000u);
  auto caption = std::dynamic_pointer_cast<platform::text::TextField>(tray.getChildAt(1));
  ASSERT_TRUE(caption);
  EXPECT_EQ(caption->get_text(), "VOLUME");
  EXPECT_DOUBLE_EQ(caption->get_y(), 16);
  EXPECT_EQ(caption->get_defaultTextFormat().font, std::optional<std::string>("Vorn Pixel Small"));
  EXPECT_EQ(caption->get_defaultTextFormat().align, std::optional<std::string>("center"));
  ASSERT_EQ(tray._bars.size(), 10u);
  // i is both the bar's number and its height. Bar 3 stands at x = 10 + 6 * 2 = 22 and starts at y
  // = 12, so its foot is at 15. Its child index is 4, as the panel and the caption take 0 and 1.
  for (int i = 1; i <= 10; ++i) {
    const auto& bar = *tray._bars[size_t(i - 1)];
    EXPECT_EQ(tray.getChildAt(1 + i), tray._bars[size_t(i - 1)]);
    EXPECT_DOUBLE_EQ(bar.get_x(), 10 + 6 * (i - 1)) << i;
    EXPECT_DOUBLE_EQ(bar.get_y(), 15 - i) << i;
    EXPECT_EQ(bar.get_bitmapData()->get_width(), 4) << i;
    EXPECT_EQ(bar.get_bitmapData()->get_height(), i) << i;
    EXPECT_EQ(bar.get_bitmapData()->getPixel32(0, 0), 0xFFFFFFFFu) << i;
  }
}

TEST_F(VxSoundTrayTest, LightsOneBarPerTenthOfVolumeAndNoneWhileMuted) {
  Harness harness;
  Game g;
  struct Case {
    double volume;
    bool muted;
    int lit;
  };
  // The number of lit bars is ten times the volume, rounded with halves going up: 0.35 gives 3.5
  // and so 4, 0.34 gives 3.4 and so 3, and 0.05 still lights one bar.
  for (Case c : {Case{0.35, false, 4}, Case{0.34, false, 3}, Case{1, false, 10}, Case{0, false, 0},
                 Case{0.05, false, 1}, Case{0.04, false, 0}, Case{1, true, 0}, Case{0.5, false, 5}}) {
    VxG::sound->set_volume(c.volume);
    // Written in every round, because the muted case would otherwise carry over into the one after
    // it.
    VxG::sound->muted = c.muted;
    // The argument true makes this a silent show: the bars are redrawn but no beep is played.
    g.tray->show(true);
    std::vector<double> want(10, 0.5);
    for (int k = 0; k < c.lit; ++k) want[size_t(k)] = 1;
    EXPECT_EQ(alphas(*g.tray), want) << c.volume << (c.muted ? " muted" : "");
  }
}

TEST_F(VxSoundTrayTest, WaitsOneSecondThenSlidesOutAtTwiceTheGameHeightAndSavesOnce) {
  Harness harness;
  Game g;
  VxG::sound->set_volume(0.3);
  VxG::sound->muted = true;
  g.tray->show(true);
  // 125 ms frames: eight of them make the second, then 30 units a frame
  // (120 * 2 * 0.125) until the tray is 92 units up.
  std::vector<double> ys;
  for (int i = 0; i < 12; ++i) {
    harness.frame(125);
    ys.push_back(g.tray->get_y());
    // At -90 the tray is not yet a full 92 units up, so it is still visible after the eleventh
    // frame; the twelfth takes it to -120 and hides it.
    if (i < 11) {
      EXPECT_TRUE(g.tray->get_visible()) << i;
      EXPECT_TRUE(g.tray->active) << i;
    }
  }
  EXPECT_EQ(ys, (std::vector<double>{0, 0, 0, 0, 0, 0, 0, 0, -30, -60, -90, -120}));
  EXPECT_FALSE(g.tray->get_visible());
  EXPECT_FALSE(g.tray->active);
  EXPECT_EQ(g.save->flushes, 1);
  auto saved = savedSettings(harness);
  ASSERT_TRUE(saved);
  EXPECT_DOUBLE_EQ(saved->volume.asFloat(), 0.3);
  // The kind is checked on its own so that a number that merely reads as true would not pass.
  EXPECT_EQ(saved->mute.kind(), runtime::Dynamic::Kind::Bool);
  EXPECT_TRUE(saved->mute.asBool());
  // Hidden, the game no longer updates it: nothing moves, nothing is saved again.
  harness.frame(125);
  EXPECT_EQ(g.tray->get_y(), -120);
  EXPECT_EQ(g.save->flushes, 1);
}

TEST_F(VxSoundTrayTest, AShowDuringTheSlideRestartsTheWaitAndTheSettingsAreWrittenWhenItFinallyHides) {
  Harness harness;
  // The volume is taken from the slot when the game starts, so the file has to be there first.
  harness.putStoredFile("vorn.slot", slotWith(0.5, false));
  Game g;
  EXPECT_DOUBLE_EQ(VxG::sound->get_volume(), 0.5);
  VxG::sound->changeVolume(0.2);  // shows the tray, as the volume keys do
  for (int i = 0; i < 10; ++i) harness.frame(125);
  // Eight of the ten frames use up the second of waiting; the other two slide 30 units each.
  EXPECT_EQ(g.tray->get_y(), -60);
  // Quitting now would keep the previous settings.
  EXPECT_DOUBLE_EQ(savedSettings(harness)->volume.asFloat(), 0.5);
  VxG::sound->changeVolume(0.1);
  EXPECT_EQ(g.tray->get_y(), 0);
  EXPECT_DOUBLE_EQ(g.tray->_timer, 1);
  // The new show starts a full second again, so these eight frames must not move the tray, and the
  // four after them slide it out.
  for (int i = 0; i < 8; ++i) {
    harness.frame(125);
    EXPECT_EQ(g.tray->get_y(), 0) << i;
  }
  for (int i = 0; i < 4; ++i) harness.frame(125);
  EXPECT_FALSE(g.tray->active);
  // The slide that was broken off wrote nothing, so one flush covers both changes.
  EXPECT_EQ(g.save->flushes, 1);
  auto saved = savedSettings(harness);
  ASSERT_TRUE(saved);
  // 0.5 + 0.2 + 0.1 does not come out as exactly 0.8 in binary floating point, hence the
  // tolerance.
  EXPECT_NEAR(saved->volume.asFloat(), 0.8, 1e-12);
  EXPECT_FALSE(saved->mute.asBool());
}

TEST_F(VxSoundTrayTest, ABeepIsHeardOnEveryShowButASilentOne) {
  HeadlessConfig config;
  config.captureAudio = true;
  Harness harness(config);
  Game g;
  // The peak is taken over absolute values, so it is 0 for silence and also when nothing was
  // captured.
  auto loudest = [&harness] {
    float peak = 0;
    for (float s : harness.capturedAudio()) peak = std::max(peak, std::fabs(s));
    return peak;
  };
  g.tray->show(true);
  harness.frame(125);
  EXPECT_EQ(loudest(), 0);
  VxG::sound->changeVolume(-0.5);
  harness.frame(125);
  float atHalf = loudest();
  EXPECT_GT(atHalf, 0.05f);
  // Heard at the new master volume.
  harness.clearCapturedAudio();
  VxG::sound->changeVolume(0.5);
  harness.frame(125);
  // The volume goes from 0.5 back to 1; the factor 1.5 asks for a clearly louder beep without
  // requiring that the peak doubles exactly.
  EXPECT_GT(loudest(), atHalf * 1.5f);
}

TEST_F(VxSoundTrayTest, WithoutTheBeepAssetTheTrayStillShowsWaitsSlidesAndSaves) {
  Harness harness;
  std::vector<std::string> lines;
  // The handler keeps a reference to the local lines, so it has to be taken off again before this
  // test returns.
  runtime::setTraceHandler([&lines](const std::string& line) { lines.push_back(line); });
  Game g(false);
  VxG::sound->changeVolume(-0.4);
  EXPECT_TRUE(g.tray->get_visible());
  EXPECT_EQ(g.tray->get_y(), 0);
  // 1 - 0.4 leaves a volume of 0.6, so six bars are lit.
  EXPECT_EQ(alphas(*g.tray), (std::vector<double>{1, 1, 1, 1, 1, 1, 0.5, 0.5, 0.5, 0.5}));
  for (int i = 0; i < 12; ++i) harness.frame(125);
  runtime::setTraceHandler(nullptr);
  EXPECT_FALSE(g.tray->active);
  EXPECT_EQ(g.save->flushes, 1);
  ASSERT_TRUE(savedSettings(harness));
  EXPECT_DOUBLE_EQ(savedSettings(harness)->volume.asFloat(), 0.6);
  // The absent sound is reported as a trace line, and the tray's wait, slide and save go on
  // regardless.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "[Assets] There is no SOUND asset with an ID of \"assets/sounds/beep.ogg\""),
            lines.end());
}

TEST_F(VxSoundTrayTest, ADamagedSavedVolumeShowsAndSavesFullVolume) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (runtime::Dynamic bad : {runtime::Dynamic("abc"), runtime::Dynamic(nan), runtime::Dynamic(inf)}) {
    // The stored volume is read at the start of a game, so each damaged value needs a start of its
    // own, with fresh statics and a new harness.
    vorn::initStatics();
    Harness harness;
    harness.putStoredFile("vorn.slot", slotWith(bad, false));
    Game g;
    g.tray->show(true);
    EXPECT_EQ(alphas(*g.tray), std::vector<double>(10, 1)) << bad.asString();
    for (int i = 0; i < 12; ++i) harness.frame(125);
    auto saved = savedSettings(harness);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->volume.asFloat(), 1) << bad.asString();
    // Done inside the loop body, so the statics are cleared while this round's harness still
    // exists.
    vorn::initStatics();
  }
}

TEST_F(VxSoundTrayTest, TheVolumeSurvivesARestartThroughTheSettingsSlot) {
  std::vector<uint8_t> file;
  {
    // The block ends the first run completely; the copied bytes in file are all that the second
    // run gets from it.
    Harness harness;
    Game g;
    VxG::sound->changeVolume(-0.3);
    VxG::sound->toggleMuted();
    // The slot is written when the tray hides, so the wait and the slide have to run to their end
    // before the file can be read.
    for (int i = 0; i < 12; ++i) harness.frame(125);
    ASSERT_TRUE(harness.storedFile("vorn.slot"));
    file = *harness.storedFile("vorn.slot");
    vorn::initStatics();
  }
  Harness harness;
  harness.putStoredFile("vorn.slot", file);
  Game g;
  EXPECT_NEAR(VxG::sound->get_volume(), 0.7, 1e-12);
  EXPECT_TRUE(VxG::sound->muted);
}

TEST_F(VxSoundTrayTest, AResizeRecentresTheTrayWithoutMovingItVertically) {
  Harness harness;
  Game g;
  g.tray->show(true);
  // Eight frames of waiting and one of sliding put the tray at -30, in the middle of its way out.
  for (int i = 0; i < 9; ++i) harness.frame(125);
  ASSERT_EQ(g.tray->get_y(), -30);
  harness.resize(1280, 1024);  // the game is then scaled 2 at (0, 32)
  harness.frame(125);
  ASSERT_DOUBLE_EQ(g.game->get_scaleX(), 2);
  // The game's scale went from 1 to 2, so the tray's own scale halves and its size in the window
  // stays the same. Its x of 280 is 560 window pixels, which centres its 160 pixels in a width of
  // 1280.
  EXPECT_DOUBLE_EQ(g.tray->get_scaleX(), 1);
  EXPECT_DOUBLE_EQ(g.tray->get_scaleY(), 1);
  EXPECT_DOUBLE_EQ(g.tray->get_x(), 280);  // ((1280 - 160) / 2 - 0) / 2
  // The resize came before this frame's slide: one more 30-unit step only.
  EXPECT_EQ(g.tray->get_y(), -60);
}

TEST_F(VxSoundTrayTest, TheShownTrayAtTheTopOfTheWindow) {
  Harness harness;
  Game g;
  // A light background shows the half-transparent panel.
  VxG::cameras->set_bgColor(0xFF8899AA);
  VxG::sound->set_volume(0.6);
  g.tray->show(true);
  // 34 ms is far less than the second of waiting, so the tray is still fully shown at y = 0 when
  // the picture is taken.
  harness.frame(34);
  EXPECT_TRUE(golden::matches(*harness.renderFrame(), "vorn/sound_tray_shown"));
}

}  // namespace
