/*
 * Tests master volume and mute, from saved settings through keys to the channels, and the life of
 * pooled sounds and music. Some tests make a separate SoundFrontEnd and call it directly; those
 * that need keys or the step loop start the game and use VxG::sound. The harness moves the clock
 * and runs frames, and several results appear only after a frame. The pool reuses sounds that have
 * stopped existing, while music is held outside it and needs its own handling in destroy, pause
 * and focus changes.
 */
#include "vorn/system/frontEnds/SoundFrontEnd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/media/SoundChannel.h"
#include "platform/storage/SlotCodec.h"
#include "vorn/VxG.h"
#include "vorn/system/SoundTestSupport.h"
#include "vorn/system/ui/VxSoundTray.h"
#include "vorn/util/VxSave.h"

using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using soundtest::loadedSound;
using vorn::VxG;
using vorn::system::VxSound;
using vorn::system::frontEnds::SoundFrontEnd;

namespace {

using SoundFrontEndTest = soundtest::SoundTest;

// The game answers to these keys without any set-up by the test: zero mutes, plus raises and minus
// lowers the volume.
constexpr int32_t KEY_ZERO = 48;
constexpr int32_t KEY_PLUS = 187;
constexpr int32_t KEY_MINUS = 189;

// What the channel really plays at, with master volume and mute included, unlike the sound's own
// get_volume. The sound needs a channel, so call it only after a successful play.
double channelVolume(const Ref<VxSound>& sound) { return sound->_channel->get_soundTransform().volume; }

// The engine settings slot as a stored file holding these fields.
std::vector<uint8_t> settingsFile(const std::vector<std::pair<std::string, Dynamic>>& fields) {
  auto record = make<runtime::Record>();
  for (const auto& [name, value] : fields) record->set(name, value);
  return platform::storage::SlotCodec::encode(*record);
}

}  // namespace

TEST_F(SoundFrontEndTest, SavedPrefsApplyAFiniteVolumeAndTheMuteFlagElseKeepTheDefaults) {
  // A null volume or mute means that the field is left out of the slot. Minus infinity is the
  // telling row: clamping would give 0, so the expected 1 shows that a non-finite volume is
  // ignored, while the mute flag beside it still applies. Numbers in text form are not converted,
  // and mute counts only as a real boolean.
  struct Case {
    const char* label;
    Dynamic volume, mute;
    double expectedVolume;
    bool expectedMute;
  };
  const std::vector<Case> cases = {
      {"empty slot", nullptr, nullptr, 1, false},
      {"0.3 and muted", Dynamic(0.3), Dynamic(true), 0.3, true},
      {"too loud", Dynamic(7.0), nullptr, 1, false},
      {"an Int", Dynamic(0), Dynamic(false), 0, false},
      {"a text", Dynamic("abc"), nullptr, 1, false},
      {"a numeric text", Dynamic("0.5"), nullptr, 1, false},
      {"NaN", Dynamic(NAN), nullptr, 1, false},
      {"infinity", Dynamic(INFINITY), nullptr, 1, false},
      {"minus infinity", Dynamic(-INFINITY), Dynamic(true), 1, true},
      {"mute of another kind", nullptr, Dynamic("yes"), 1, false},
  };
  // The front end reads the saved settings while it is being constructed, so the slot must be
  // bound and filled before each make.
  VxG::save->bind("vorn");
  for (const Case& c : cases) {
    // Removes the previous row's fields, which would otherwise leak into rows that leave one out.
    VxG::save->data->clear();
    if (!c.volume.isNull()) VxG::save->data->set("volume", c.volume);
    if (!c.mute.isNull()) VxG::save->data->set("mute", c.mute);
    auto manager = make<SoundFrontEnd>();
    EXPECT_EQ(manager->get_volume(), c.expectedVolume) << c.label;
    EXPECT_EQ(manager->muted, c.expectedMute) << c.label;
  }
}

TEST_F(SoundFrontEndTest, TheGameStartsAtVolumeOneWhenTheStoredVolumeIsNotAFiniteNumber) {
  // The file has to be in place before startGame, as the settings are read during the start.
  harness.putStoredFile("vorn.slot", settingsFile({{"volume", Dynamic(NAN)}, {"mute", Dynamic(true)}}));
  startGame();
  EXPECT_EQ(VxG::sound->get_volume(), 1);
  EXPECT_TRUE(VxG::sound->muted);
  auto sound = VxG::sound->play("walk");
  // The mute applies from the moment of playing, without waiting for a step.
  EXPECT_EQ(channelVolume(sound), 0);
  // A plain field write does not touch the channels; the frame that follows brings the sound back
  // to full volume.
  VxG::sound->muted = false;
  harness.frames(1);
  EXPECT_EQ(channelVolume(sound), 1);
}

TEST_F(SoundFrontEndTest, MasterVolumeTellsTheHandlerBeforeStoringAndChangesAlwaysUnmute) {
  auto manager = make<SoundFrontEnd>();
  std::vector<std::string> told;
  // Reading the manager inside the handler shows which value is stored at that moment. Going from
  // 1 to 0.4 gives "0.4 over 1", so a handler that asks the manager for the volume still sees the
  // old one.
  manager->volumeHandler = [&](double v) {
    told.push_back(runtime::Dynamic(v).toString() + " over " + runtime::Dynamic(manager->get_volume()).toString());
  };
  EXPECT_EQ(manager->set_volume(0.4), 0.4);
  EXPECT_EQ(manager->set_volume(-1), 0);
  EXPECT_EQ(manager->set_volume(1), 1);
  EXPECT_EQ(told, (std::vector<std::string>{"0.4 over 1", "0 over 0.4", "1 over 0"}));
  told.clear();
  // Each call notifies once, with the volume that will be heard. Muting tells 0 and unmuting tells
  // 1, while the stored volume stays 1. Raising at 1 still tells 1, and lowering while muted
  // unmutes and tells 0.9 in one notice rather than two.
  manager->toggleMuted();
  manager->toggleMuted();
  manager->changeVolume(0.1);  // already at 1
  manager->toggleMuted();
  manager->changeVolume(-0.1);  // unmutes and lowers
  EXPECT_FALSE(manager->muted);
  EXPECT_EQ(told, (std::vector<std::string>{"0 over 1", "1 over 1", "1 over 1", "0 over 1", "0.9 over 1"}));
  manager->set_volume(1);
  // Ten steps of 0.1 in binary floating point leave a tiny positive rest instead of zero. The
  // eleventh step would go below zero and is clamped to exactly 0.
  for (int i = 0; i < 10; ++i) manager->changeVolume(-0.1);
  EXPECT_GT(manager->get_volume(), 0);  // not snapped to tenths
  EXPECT_LT(manager->get_volume(), 1e-15);
  manager->changeVolume(-0.1);
  EXPECT_EQ(manager->get_volume(), 0);
}

TEST_F(SoundFrontEndTest, VolumeKeysActOnReleaseWithMuteBeforeUpBeforeDown) {
  startGame();
  auto& sound = *VxG::sound;
  sound.set_volume(0.5);
  std::vector<double> told;
  sound.volumeHandler = [&](double v) { told.push_back(v); };
  // Presses the keys together and releases them together, so that several releases fall into the
  // same step and their priority shows. The frames in between let the game see both states.
  auto press = [&](std::vector<int32_t> keys) {
    for (int32_t k : keys) harness.keyDown(k);
    harness.frames(2);
    for (int32_t k : keys) harness.keyUp(k);
    harness.frames(2);
  };

  auto tray = VxG::game->soundTray;
  // Disabling the tray affects only its display; the key still lowers the volume from 0.5 to 0.4.
  sound.soundTrayEnabled = false;
  press({KEY_MINUS});
  EXPECT_DOUBLE_EQ(sound.get_volume(), 0.4);
  EXPECT_FALSE(tray->active);
  sound.soundTrayEnabled = true;
  // Forgets the notice from that first press, so the count at the end starts with the next
  // release.
  told.clear();

  harness.keyDown(KEY_PLUS);
  harness.frames(3);
  EXPECT_DOUBLE_EQ(sound.get_volume(), 0.4);  // held: nothing yet
  EXPECT_FALSE(tray->active);
  harness.keyUp(KEY_PLUS);
  harness.frames(3);
  EXPECT_DOUBLE_EQ(sound.get_volume(), 0.5);  // once per release
  EXPECT_TRUE(tray->active);

  // Both releases come in one step and mute wins: the volume stays at 0.5, and the up key does not
  // undo the mute.
  press({KEY_ZERO, KEY_PLUS});
  EXPECT_TRUE(sound.muted);
  EXPECT_DOUBLE_EQ(sound.get_volume(), 0.5);

  press({KEY_MINUS});  // unmutes and lowers
  EXPECT_FALSE(sound.muted);
  EXPECT_DOUBLE_EQ(sound.get_volume(), 0.4);

  // Up is tested before down and only one of them acts, so 0.4 becomes 0.5; had both acted, it
  // would be 0.4 again.
  press({KEY_PLUS, KEY_MINUS});
  EXPECT_DOUBLE_EQ(sound.get_volume(), 0.5);
  // One notice per press since the clear: up to 0.5, mute as 0, down to 0.4, up to 0.5.
  ASSERT_EQ(told.size(), 4u);
  EXPECT_DOUBLE_EQ(told[0], 0.5);
  EXPECT_EQ(told[1], 0);
  EXPECT_DOUBLE_EQ(told[2], 0.4);
  EXPECT_DOUBLE_EQ(told[3], 0.5);
}

TEST_F(SoundFrontEndTest, PooledSoundsTakeTheMasterVolumeAndMuteAtTheNextStep) {
  startGame();
  auto sound = VxG::sound->play("walk", 0.8, true);
  ASSERT_TRUE(sound->get_playing());
  EXPECT_DOUBLE_EQ(channelVolume(sound), 0.8);
  VxG::sound->set_volume(0.5);
  // The setter changes only the stored master volume. The channel follows in the next frame, where
  // 0.8 times 0.5 gives 0.4.
  EXPECT_DOUBLE_EQ(channelVolume(sound), 0.8);
  harness.frames(1);
  EXPECT_DOUBLE_EQ(channelVolume(sound), 0.4);
  harness.keyDown(KEY_ZERO);
  harness.frames(1);
  harness.keyUp(KEY_ZERO);
  harness.frames(3);
  EXPECT_TRUE(VxG::sound->muted);
  EXPECT_EQ(channelVolume(sound), 0);
  // Master mute silences the channel but leaves the sound's own volume alone, so unmuting can
  // restore it.
  EXPECT_DOUBLE_EQ(sound->get_volume(), 0.8);
  // Drops what was captured while the sound was still audible, which would fail the silence check.
  harness.clearCapturedAudio();
  harness.frames(3);
  EXPECT_TRUE(silentFrom(1500));  // past the block that ramps down
}

TEST_F(SoundFrontEndTest, PlayRecyclesOnlySoundsThatStoppedExisting) {
  auto manager = make<SoundFrontEnd>();
  auto first = manager->play("beep");
  auto second = manager->play("beep");
  // The first sound is still playing, so the pool has to grow instead of cutting it off.
  EXPECT_NE(first, second);
  EXPECT_TRUE(first->get_playing());
  EXPECT_TRUE(first->autoDestroy);
  harness.advanceClock(200);
  harness.frame(0);  // both complete and, with auto destroy, are emptied
  EXPECT_FALSE(first->get_exists());
  // The emptied sound is handed out again, so a reference kept after completion may later belong
  // to another playback.
  EXPECT_EQ(manager->play("beep"), first);
  EXPECT_EQ(manager->list->length, 2);

  // Loaded without auto destroy, a completed sound keeps existing and is not reused.
  auto kept = manager->load(Dynamic("beep"), 1, false, false, true);
  harness.advanceClock(200);
  harness.frame(0);
  EXPECT_TRUE(kept->get_exists());
  EXPECT_NE(manager->play("beep"), kept);

  // An unknown id: a silent sound that stops existing; the next play reuses it.
  auto missing = manager->play("nowhere");
  ASSERT_TRUE(missing);
  EXPECT_FALSE(missing->get_exists());
  EXPECT_FALSE(missing->get_playing());
  EXPECT_EQ(manager->play("walk"), missing);
  EXPECT_TRUE(missing->get_playing());

  // With nothing to load the result is null, unlike an unknown id, which yields a sound object.
  EXPECT_EQ(manager->load(), nullptr);
}

TEST_F(SoundFrontEndTest, DestroySparesPersistentSoundsUnlessForcedAndMusicPersists) {
  auto manager = make<SoundFrontEnd>();
  manager->playMusic(Dynamic("walk"), 0.5);
  Ref<VxSound> music = manager->music;
  ASSERT_TRUE(music->get_playing());
  EXPECT_TRUE(music->persist);
  EXPECT_TRUE(music->_looped);
  EXPECT_EQ(manager->list->length, 0);  // never in the pool
  auto plain = manager->play("walk");
  auto lasting = manager->play("walk");
  // Persist is set by hand for a pooled sound, whereas playMusic sets it itself.
  lasting->persist = true;

  // Without force both persistent sounds survive, and plain is stopped and marked as no longer
  // existing.
  manager->destroy();
  EXPECT_EQ(manager->music, music);
  EXPECT_TRUE(music->get_playing());
  EXPECT_FALSE(plain->get_exists());
  EXPECT_FALSE(plain->get_playing());
  EXPECT_TRUE(lasting->get_playing());

  // Music is reused: the next piece replaces the one playing.
  manager->playMusic(Dynamic("beep"));
  EXPECT_EQ(manager->music, music);
  // The volume falls back to the default 1 and does not inherit the 0.5 of the earlier piece.
  EXPECT_DOUBLE_EQ(music->get_volume(), 1);

  manager->destroy(true);
  EXPECT_EQ(manager->music, nullptr);
  EXPECT_FALSE(music->get_playing());
  EXPECT_FALSE(lasting->get_exists());
  EXPECT_EQ(manager->list->length, 2);  // destroyed members stay for recycling
  // Clears earlier output first, so the silence check covers only the time after the forced
  // destroy.
  harness.clearCapturedAudio();
  harness.advanceClock(50);
  EXPECT_TRUE(silentFrom(0));
}

TEST_F(SoundFrontEndTest, PauseResumeAndFocusReachTheMusicAndThePool) {
  auto manager = make<SoundFrontEnd>();
  manager->playMusic(Dynamic("walk"));
  auto pooled = manager->play("walk");
  auto userPaused = manager->play("walk");
  harness.advanceClock(300);
  // Paused by its owner before focus is lost, so it must be told apart from sounds that the focus
  // loss stops.
  userPaused->pause();

  manager->onFocusLost();
  EXPECT_FALSE(manager->music->get_playing());
  EXPECT_FALSE(pooled->get_playing());
  // Time passes while focus is lost. The positions below are 300 and not 600, so playback
  // continues where it stopped.
  harness.advanceClock(300);
  manager->onFocus();
  EXPECT_DOUBLE_EQ(manager->music->_channel->get_position(), 300);
  EXPECT_DOUBLE_EQ(pooled->_channel->get_position(), 300);
  // Regaining focus restarts only what losing it had paused.
  EXPECT_FALSE(userPaused->get_playing());

  manager->pause();
  EXPECT_FALSE(manager->music->get_playing());
  EXPECT_FALSE(pooled->get_playing());
  manager->resume();
  EXPECT_TRUE(manager->music->get_playing());
  EXPECT_TRUE(pooled->get_playing());
  EXPECT_TRUE(userPaused->get_playing());  // resume acts on every paused sound
}
