// The named sounds: the table of fourteen, its error text, play, pause and
// volume by name, the master-volume hook, and fades over the engine's steps.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "game/StartedGame.h"
#include "game/control/TmSound.h"
#include "game/states/MenuState.h"
#include "platform/media/MediaState.h"
#include "platform/media/Mixer.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "runtime/Error.h"
#include "vorn/VxState.h"
#include "vorn/system/VxSound.h"

namespace {

using control::TmSound;
using runtime::Ref;
using vorn::system::VxSound;

int playingChannels() { return platform::media::MediaState::get().mixer->playingCount(); }

class TmSoundTest : public StartedGame {
 protected:
  void SetUp() override {
    StartedGame::SetUp();
    step();
  }
};

TEST_F(TmSoundTest, TheTableOfFourteen) {
  const std::set<std::string> looped = {"Walk", "AltWalk", "Ambience"};
  const std::set<std::string> names = {"Boom", "Title", "Boom_Lock", "Boom_Lvl", "Coin",     "Fail",    "AltFail",
                                       "Lvl",  "Medal", "Prestige",  "Trophy",   "Walk",     "AltWalk", "Ambience"};
  std::set<std::string> seen;
  std::set<const platform::media::Sound*> platformSounds;
  for (const auto& [name, sound] : *TmSound::_vxSoundMap) {
    seen.insert(name);
    EXPECT_EQ(sound->_looped, looped.count(name) == 1) << name;
    EXPECT_EQ(sound->get_volume(), 1.0) << name;
    EXPECT_FALSE(sound->autoDestroy) << name;
    EXPECT_EQ(sound->get_playing(), name == "Title") << name;  // the title screen's music
    ASSERT_TRUE(sound->_sound) << name;
    EXPECT_GT(sound->_sound->get_length(), 500) << name;  // decoded: every sound lasts over half a second
    platformSounds.insert(sound->_sound.get());
  }
  EXPECT_EQ(seen, names);
  EXPECT_EQ(platformSounds.size(), 14u);  // each name has its own
  // Outside the engine's list: a state switch leaves them alone.
  TmSound::play("Walk");
  vorn::VxG::switchState(runtime::make<states::MenuState>());
  step();
  EXPECT_TRUE(TmSound::playing("Walk"));
  EXPECT_TRUE(TmSound::getSound("Walk")->get_exists());
}

TEST_F(TmSoundTest, ANameOutsideTheTableRaises) {
  try {
    TmSound::getSound("coin");
    FAIL() << "no error";
  } catch (const runtime::Error& e) {
    std::string text = e.what();
    EXPECT_EQ(text.rfind("Not initialized or sound not found! D: coin, Map: {", 0), 0u) << text;
    // Each entry is the name and the sound's debug text.
    EXPECT_NE(text.find(", Ambience => " + TmSound::getSound("Ambience")->toString() + ", "), std::string::npos) << text;
    EXPECT_EQ(text.back(), '}');
  }
  TmSound::_vxSoundMap.reset();
  EXPECT_THROW(
      {
        try {
          TmSound::play("Coin");
        } catch (const runtime::Error& e) {
          EXPECT_STREQ(e.what(), "Not initialized or sound not found! D: Coin, Map: null");
          throw;
        }
      },
      runtime::Error);
  // Nor can a sound be registered without the table.
  EXPECT_THROW(TmSound::setMap("Coin", runtime::make<platform::media::Sound>()), runtime::Error);
  EXPECT_FALSE(TmSound::_vxSoundMap);
}

TEST_F(TmSoundTest, PlayPauseResumeAndVolumeByName) {
  int idle = playingChannels();
  TmSound::play("Coin");
  auto first = TmSound::getSound("Coin")->_channel;
  TmSound::play("Coin");  // restarted: still one voice
  EXPECT_NE(TmSound::getSound("Coin")->_channel, first);
  EXPECT_EQ(playingChannels(), idle + 1);
  TmSound::play("Fail");
  TmSound::play("AltFail");
  EXPECT_EQ(playingChannels(), idle + 3);
  EXPECT_TRUE(TmSound::playing("Fail") && TmSound::playing("AltFail"));

  EXPECT_EQ(TmSound::setVolume("Coin", 1.5), 1.5);
  EXPECT_EQ(TmSound::getVolume("Coin"), 1.0);

  TmSound::stop("Fail");
  TmSound::stop("AltFail");
  TmSound::play("Title");
  step(3);
  TmSound::pause();
  EXPECT_FALSE(TmSound::playing("Title"));
  double at = TmSound::getSound("Title")->time;
  EXPECT_GT(at, 0);
  TmSound::resume();
  EXPECT_TRUE(TmSound::playing("Title"));
  EXPECT_NEAR(TmSound::getSound("Title")->_channel->get_position(), at, 0.05);
  EXPECT_FALSE(TmSound::playing("Fail"));  // stopped before the pause: stays stopped

  TmSound::volumeHandler(0.5);
  for (const auto& [name, sound] : *TmSound::_vxSoundMap)
    EXPECT_DOUBLE_EQ(sound->get_volume(), name == "Ambience" ? 0.15 : 0.5) << name;
}

TEST_F(TmSoundTest, FadeOutOverFifteenStepsKeepsPlaying) {
  TmSound::play("Title");
  Ref<VxSound> title = TmSound::fade("Title");
  EXPECT_EQ(title, TmSound::getSound("Title"));
  // 0.5 s at 33 ms a step.
  for (int k = 1; k <= 15; ++k) {
    step();
    EXPECT_NEAR(title->get_volume(), 1 - k * 0.033 / 0.5, 1e-9) << k;
  }
  step();
  EXPECT_EQ(title->get_volume(), 0.0);
  EXPECT_TRUE(TmSound::playing("Title"));
  step(5);
  EXPECT_EQ(title->get_volume(), 0.0);
  EXPECT_TRUE(TmSound::playing("Title"));
}

TEST_F(TmSoundTest, AFadeStopsWhereItIsAtAStateSwitch) {
  TmSound::play("Title");
  TmSound::fade("Title");
  step(6);
  // A plain state: the title screen would set its music's volume again.
  vorn::VxG::switchState(runtime::make<vorn::VxState>());
  step(5);
  EXPECT_NEAR(TmSound::getVolume("Title"), 1 - 6 * 0.033 / 0.5, 1e-9);
  EXPECT_TRUE(TmSound::playing("Title"));
}

TEST_F(TmSoundTest, FadeInStartsWhatIsNotPlayingAndNotWhatIs) {
  TmSound::fade("Walk", 2, true);
  EXPECT_TRUE(TmSound::playing("Walk"));
  EXPECT_EQ(TmSound::getVolume("Walk"), 1.0);  // until the tween's first step
  step();
  EXPECT_NEAR(TmSound::getVolume("Walk"), 0.033 / 2, 1e-9);

  TmSound::play("Title");
  step(3);
  auto channel = TmSound::getSound("Title")->_channel;
  TmSound::fade("Title", 1, true, 0.5);
  EXPECT_EQ(TmSound::getSound("Title")->_channel, channel);
  step();
  EXPECT_NEAR(TmSound::getVolume("Title"), 0.5 * 0.033, 1e-9);
}

// What the mix carries of a named sound across the volume keys: after the
// manager's hook has run with v, the sound (own volume v) is heard at v * v,
// though the manager stores v only after its hook.
TEST_F(TmSoundTest, TheVolumeKeysSetTheHeardLevelOfNamedSounds) {
  constexpr int32_t KEY_ZERO = 48, KEY_PLUS = 187, KEY_MINUS = 189;
  // A plain state: nothing but the walk sound and the tray's beep plays.
  vorn::VxG::switchState(runtime::make<vorn::VxState>());
  TmSound::stop("Title");
  Ref<VxSound> walk = TmSound::play("Walk");
  const platform::media::PcmData& pcm = *walk->_sound->pcm();
  ASSERT_FALSE(pcm.samples.empty());
  double pcmPeak = 0;
  for (int16_t v : pcm.samples) pcmPeak = std::max(pcmPeak, std::fabs(v / 32768.0));
  harness.backend().virtualAudio().setCapture(true);
  // The mix's peak over more than one repetition of the sound, once the beep
  // has ended and the new gain is ramped in, over the sound's own peak.
  auto heard = [&] {
    step(8);
    EXPECT_EQ(playingChannels(), 1);
    harness.clearCapturedAudio();
    step(32);
    double peak = 0;
    for (float v : harness.capturedAudio()) peak = std::max(peak, std::fabs(static_cast<double>(v)));
    return peak / pcmPeak;
  };
  struct Press {
    int32_t key;
    double level;
  };
  const Press presses[] = {{KEY_MINUS, 0.81}, {KEY_MINUS, 0.64}, {KEY_MINUS, 0.49}, {KEY_PLUS, 0.64},
                           {KEY_ZERO, 0},     {KEY_ZERO, 0.64},  {KEY_ZERO, 0},     {KEY_PLUS, 0.81}};
  EXPECT_NEAR(heard(), 1.0, 1e-4);
  for (size_t i = 0; i < std::size(presses); ++i) {
    harness.keyDown(presses[i].key);
    step();
    harness.keyUp(presses[i].key);
    EXPECT_NEAR(heard(), presses[i].level, 1e-4) << "after key " << i;
  }
  // "Ambience" follows at 0.3 of the hook's value.
  EXPECT_NEAR(TmSound::getSound("Ambience")->_transform->volume, 0.3 * 0.81, 1e-9);
}

}  // namespace
