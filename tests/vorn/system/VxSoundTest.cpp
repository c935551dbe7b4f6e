/*
 * Exercises a sound object against a headless harness whose clock the tests move by hand, checking
 * the state the object reports, the channel it plays on and the captured audio samples. A typical
 * test loads a sound, plays it, advances the clock in milliseconds and then runs a frame, because
 * completions are checked only after a frame has run. Fades and state switches need a started game
 * as well, since they move with its steps. Two clips supply the numbers: "beep.ogg" lasts 150 ms
 * and "walk.ogg" lasts 1000 ms. Tests that depend on the master volume put a new front end into
 * the global sound slot first.
 */
#include "vorn/system/VxSound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/events/Event.h"
#include "platform/media/SoundChannel.h"
#include "vorn/system/SoundTestSupport.h"
#include "vorn/VxG.h"
#include "vorn/VxObject.h"
#include "vorn/system/frontEnds/SoundFrontEnd.h"
#include "support/SourceTree.h"

using platform::media::Sound;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using soundtest::BEEP_FRAMES;
using soundtest::loadedSound;
using soundtest::sample;
using soundtest::WALK_FRAMES;
using vorn::VxG;
using vorn::system::VxSound;
using vorn::system::frontEnds::SoundFrontEnd;

namespace {

// The callback captures the counter's address, so a counter has to outlive every sound holding its
// callback and must not be moved or copied once callback() has been called. The tests declare it
// before the sound, which is therefore released first.
struct Counter {
  int calls = 0;
  VxSound::Completion callback() {
    return [this] { ++calls; };
  }
};

// The defaults give a single play that keeps its data afterwards and reports to nobody. Tests of
// looping, emptying or completion pass the further arguments.
Ref<VxSound> loaded(const Ref<Sound>& data, bool looped = false, bool autoDestroy = false,
                    VxSound::Completion done = nullptr) {
  auto sound = make<VxSound>();
  sound->loadEmbedded(Dynamic(data), looped, autoDestroy, std::move(done));
  return sound;
}

using VxSoundTest = soundtest::SoundTest;
// Without capture: 25 minutes of mixed audio are not kept.
using VxSoundLongTest = soundtest::SoundTestBase<false>;

}  // namespace

TEST_F(VxSoundLongTest, ALoopedPlayRepeatsTheSound9999TimesThenCompletionStartsItAgain) {
  Counter done;
  auto sound = loaded(loadedSound("beep.ogg"), true, false, done.callback());
  sound->play();
  // Holding a reference here matters beyond the comparison: a channel that someone else keeps is
  // not reused, so the restart below shows up as a different channel.
  Ref<platform::media::SoundChannel> first = sound->_channel;
  ASSERT_TRUE(first);
  // 1 + 9999 plays of 150 ms end 1,500,000 ms after the start.
  harness.advanceClock(1'500'000 - 1);
  // Runs a frame without moving the clock further, so a completion that was due would be delivered
  // here.
  harness.frame(0);
  EXPECT_EQ(done.calls, 0);
  EXPECT_EQ(sound->_channel, first);
  // 1,499,999 ms is 9,999 full plays of 150 ms plus 149 ms, so the channel stands 1 ms before the
  // end of its last repeat.
  EXPECT_NEAR(first->get_position(), 150 - 1, 0.05);
  harness.advanceClock(2);
  harness.frame(0);
  EXPECT_EQ(done.calls, 1);
  ASSERT_TRUE(sound->get_playing());
  EXPECT_NE(sound->_channel, first);
  EXPECT_TRUE(sound->get_active());
  // Started again from 0 with repeats: a single play would have completed by now.
  harness.advanceClock(1000);
  harness.frame(0);
  EXPECT_EQ(done.calls, 1);
  EXPECT_TRUE(sound->get_playing());
}

TEST_F(VxSoundTest, APausedLoopResumesAtItsPositionPlaysOnceToTheEndThenLoopsFromZero) {
  Counter done;
  auto walk = loadedSound("walk.ogg");
  auto sound = loaded(walk, true, false, done.callback());
  sound->play();
  harness.advanceClock(500);
  sound->pause();
  EXPECT_DOUBLE_EQ(sound->time, 500);
  EXPECT_TRUE(sound->_paused);
  EXPECT_FALSE(sound->get_playing());
  EXPECT_FALSE(sound->get_active());
  EXPECT_TRUE(sound->get_exists());

  harness.clearCapturedAudio();
  // Time passes while paused to prove that the position stays: the resumed channel must start at
  // 500, not 700.
  harness.advanceClock(200);
  EXPECT_TRUE(silentFrom(0));

  sound->play();  // continues where it paused
  ASSERT_TRUE(sound->get_playing());
  EXPECT_DOUBLE_EQ(sound->_channel->get_position(), 500);
  harness.clearCapturedAudio();
  harness.advanceClock(500);
  ASSERT_EQ(capturedFrames(), static_cast<size_t>(WALK_FRAMES / 2));
  // Half of the clip was heard before the pause, so the first captured frame must equal source
  // frame WALK_FRAMES / 2. Exact equality also rules out a gap or a repeated frame at the resume
  // point.
  for (int64_t i = 0; i < WALK_FRAMES / 2; ++i) ASSERT_EQ(left(static_cast<size_t>(i)), sample(*walk, WALK_FRAMES / 2 + i)) << i;

  harness.frame(0);  // the resumed play had no repeats: it completes at the end
  EXPECT_EQ(done.calls, 1);
  ASSERT_TRUE(sound->get_playing());
  EXPECT_DOUBLE_EQ(sound->time, 0);
  harness.clearCapturedAudio();
  harness.advanceClock(100);
  for (int64_t i = 0; i < 4410; ++i) ASSERT_EQ(left(static_cast<size_t>(i)), sample(*walk, i)) << i;
  // 100 ms plus 1000 ms is 1100 ms since the restart, past the 1000 ms length, so a play without
  // repeats would have completed.
  harness.advanceClock(1000);  // restarted with repeats: no completion at its end
  harness.frame(0);
  EXPECT_EQ(done.calls, 1);
  EXPECT_TRUE(sound->get_playing());
}

TEST_F(VxSoundTest, PlayLeavesAPlayingSoundAloneRestartsItWhenForcedAndContinuesAPausedOne) {
  auto sound = loaded(loadedSound("walk.ogg"));
  sound->play();
  harness.advanceClock(300);
  // Keeps the channel alive so that the forced restart has to take another one, which makes the
  // two distinguishable.
  auto channel = sound->_channel;
  sound->play();
  EXPECT_EQ(sound->_channel, channel);
  EXPECT_DOUBLE_EQ(sound->_channel->get_position(), 300);
  sound->play(true);
  EXPECT_NE(sound->_channel, channel);
  EXPECT_DOUBLE_EQ(sound->_channel->get_position(), 0);

  // The forced restart put the position back to 0, so the pause falls at 200 and not at 500.
  harness.advanceClock(200);
  sound->pause();
  sound->play();
  EXPECT_DOUBLE_EQ(sound->_channel->get_position(), 200);
  sound->pause();
  // Forcing overrides the pause: the stored 200 ms are dropped and the paused flag is cleared.
  sound->play(true);
  EXPECT_DOUBLE_EQ(sound->_channel->get_position(), 0);
  EXPECT_FALSE(sound->_paused);

  // A sound that was never loaded does not exist yet, and playing it has to be a harmless no-op.
  auto never = make<VxSound>();
  EXPECT_FALSE(never->get_exists());
  never->play();
  EXPECT_FALSE(never->get_playing());
  EXPECT_FALSE(never->get_active());
}

TEST_F(VxSoundTest, TheChannelVolumeIsMasterTimesOwnAndZeroWhileMuted) {
  VxG::sound = make<SoundFrontEnd>();
  VxG::sound->set_volume(0.5);
  auto walk = loadedSound("walk.ogg");
  auto sound = loaded(walk);
  sound->set_volume(0.8);
  sound->play();
  EXPECT_DOUBLE_EQ(sound->_channel->get_soundTransform().volume, 0.5 * 0.8);
  harness.advanceClock(100);
  // 4410 frames are 100 ms of audio at 44,100 frames a second. Each must be the source sample
  // times 0.5 * 0.8 = 0.4, which shows that the gain is applied once.
  for (int64_t i = 0; i < 4410; ++i)
    ASSERT_FLOAT_EQ(left(static_cast<size_t>(i)), static_cast<float>(sample(*walk, i) * 0.4)) << i;

  // Mute reaches the channel at the sound's next update; its own volume stays.
  VxG::sound->muted = true;
  // Setting the flag alone changes nothing on the channel, which keeps 0.4 until update()
  // recomputes its transform.
  EXPECT_DOUBLE_EQ(sound->_channel->get_soundTransform().volume, 0.4);
  sound->update();
  EXPECT_DOUBLE_EQ(sound->_channel->get_soundTransform().volume, 0);
  EXPECT_DOUBLE_EQ(sound->get_volume(), 0.8);
  harness.advanceClock(34);  // the block that ramps to the new gain
  harness.clearCapturedAudio();
  harness.advanceClock(100);
  EXPECT_GT(capturedFrames(), 0u);
  EXPECT_TRUE(silentFrom(0));
  EXPECT_TRUE(sound->get_playing());
  EXPECT_EQ(sound->amplitude, 0);
}

TEST_F(VxSoundTest, OwnVolumeIsClampedWhenStoredWhileTheSetterReturnsItsArgument) {
  struct Case {
    double value, stored;
  };
  auto sound = loaded(loadedSound("beep.ogg"));
  // Values outside 0 to 1 are stored as the nearer bound: 1.5 becomes 1 and -2 becomes 0. The
  // setter still hands back what it was given, so chained assignments see the raw value.
  for (Case c : std::vector<Case>{{1.5, 1}, {-2, 0}, {0.25, 0.25}}) {
    EXPECT_EQ(sound->set_volume(c.value), c.value);
    EXPECT_EQ(sound->get_volume(), c.stored) << c.value;
  }
  // NaN passes through the clamp unchanged, so the getter reports it and silence has to come from
  // further down.
  sound->set_volume(NAN);
  EXPECT_TRUE(std::isnan(sound->get_volume()));
  // The mixer plays a volume that is not a number as silence.
  sound->play();
  harness.advanceClock(50);
  EXPECT_GT(capturedFrames(), 0u);
  EXPECT_TRUE(silentFrom(0));
  sound->stop();
  // By name the write goes through the setter too.
  runtime::setProperty(sound, "volume", Dynamic(3.0));
  EXPECT_EQ(sound->get_volume(), 1);
}

TEST_F(VxSoundTest, FadesTweenTheVolumeOverGameStepsAndTheSoundPlaysOnSilent) {
  startGame();
  auto sound = loaded(loadedSound("walk.ogg"), true);
  sound->set_volume(0.6);
  sound->play();
  sound->fadeOut(2);
  // At 30 steps a second this is half of the two-second fade, so 0.6 has dropped to about 0.3. One
  // step is worth 0.01, and the tolerance allows for three of them.
  harness.frames(30);  // about a second
  EXPECT_NEAR(sound->get_volume(), 0.3, 0.03);
  EXPECT_NEAR(sound->_channel->get_soundTransform().volume, sound->get_volume(), 1e-12);
  // 65 frames in total exceed the 60 that the fade needs, so the volume has landed on exactly 0.
  harness.frames(35);
  EXPECT_EQ(sound->get_volume(), 0);
  EXPECT_TRUE(sound->get_playing());
  // Lets the output settle at zero gain before the capture is cleared, so that no tail of the fade
  // is left in what is checked.
  harness.frames(2);
  harness.clearCapturedAudio();
  harness.frames(3);
  EXPECT_TRUE(silentFrom(0));

  // A fade-in from silence, as the game's named sounds do it.
  sound->play(true);
  sound->fadeIn(1, 0, 0.5);
  // One step of a one-second fade to 0.5 gives about 0.5 / 30 = 0.017, above silence but well
  // below 0.05.
  harness.frames(1);
  EXPECT_GT(sound->get_volume(), 0);
  EXPECT_LT(sound->get_volume(), 0.05);
  harness.frames(40);
  EXPECT_DOUBLE_EQ(sound->get_volume(), 0.5);
}

TEST_F(VxSoundTest, ASoundWithoutAPlayableSourceStopsExistingSilentlyWhenPlayed) {
  // hasPlatformSound separates two failures: a source that yields no platform sound at all, and
  // one that yields an object which cannot be played. Both must end the same way.
  struct Case {
    const char* label;
    Dynamic source;
    bool hasPlatformSound;
  };
  const std::vector<Case> cases = {
      {"unknown asset id", Dynamic("assets/sounds/missing.ogg"), false},
      {"embedded sound that does not decode", Dynamic(&soundtest::UndecodableSound::staticClass()), true},
      {"source of another kind", Dynamic(7), false},
  };
  for (const Case& c : cases) {
    auto sound = make<VxSound>();
    sound->loadEmbedded(c.source);
    // Loading marks the sound as existing even when the source is unusable; the failure only shows
    // at play().
    EXPECT_TRUE(sound->get_exists()) << c.label;
    EXPECT_EQ(sound->_sound != nullptr, c.hasPlatformSound) << c.label;
    sound->play();
    EXPECT_FALSE(sound->get_exists()) << c.label;
    EXPECT_FALSE(sound->get_active()) << c.label;
    EXPECT_FALSE(sound->get_playing()) << c.label;
    sound->play();  // ignored until loaded again
    EXPECT_FALSE(sound->get_playing()) << c.label;
  }
  harness.advanceClock(100);
  EXPECT_TRUE(silentFrom(0));
  // Loading a real sound makes it playable again.
  auto sound = make<VxSound>();
  sound->loadEmbedded(Dynamic("missing"));
  sound->play();
  sound->loadEmbedded(Dynamic("beep"));
  sound->play();
  EXPECT_TRUE(sound->get_playing());
}

TEST_F(VxSoundTest, CompletionCallsBackFirstThenKeepsOrEmptiesTheSound) {
  for (bool autoDestroy : {false, true}) {
    std::vector<std::string> seen;
    auto sound = make<VxSound>();
    sound->loadEmbedded(Dynamic(loadedSound("beep.ogg")), false, autoDestroy, [&] {
      // Records the state as seen from inside the callback. It must still be "loaded" with
      // autoDestroy set, because emptying comes after the call.
      seen.push_back(sound->get_exists() && sound->_sound ? "loaded" : "empty");
    });
    sound->play();
    harness.advanceClock(200);
    harness.frame(0);
    EXPECT_EQ(seen, std::vector<std::string>{"loaded"}) << autoDestroy;
    EXPECT_FALSE(sound->get_playing());
    EXPECT_FALSE(sound->get_active());
    EXPECT_EQ(sound->get_exists(), !autoDestroy);
    EXPECT_EQ(sound->_sound != nullptr, !autoDestroy);
    EXPECT_EQ(sound->time, 0);
  }
}

TEST_F(VxSoundTest, StopResetsThePositionAndEmptiesASoundWithAutoDestroy) {
  for (bool autoDestroy : {false, true}) {
    auto sound = loaded(loadedSound("walk.ogg"), false, autoDestroy);
    sound->play();
    harness.advanceClock(100);
    sound->pause();
    // Stopping from a paused state has to clear both the flag and the stored 100 ms, otherwise the
    // next play would resume there.
    sound->stop();
    EXPECT_FALSE(sound->_paused);
    EXPECT_EQ(sound->time, 0);
    EXPECT_EQ(sound->get_exists(), !autoDestroy) << autoDestroy;
    sound->play();
    EXPECT_EQ(sound->get_playing(), !autoDestroy) << autoDestroy;
  }
  auto sound = loaded(loadedSound("walk.ogg"));
  sound->play();
  sound->kill();
  EXPECT_FALSE(sound->get_exists());
  EXPECT_FALSE(sound->get_alive());
  EXPECT_FALSE(sound->get_playing());
  // kill() ends playback and existence but keeps the platform sound, unlike the emptying that
  // autoDestroy causes.
  EXPECT_TRUE(sound->_sound);
  harness.clearCapturedAudio();
  harness.advanceClock(50);
  EXPECT_TRUE(silentFrom(0));
}

TEST_F(VxSoundTest, FocusLossPausesAPlayingSoundAndRegainingItContinuesOnlyWhatFocusPaused) {
  auto playing = loaded(loadedSound("walk.ogg"));
  auto userPaused = loaded(loadedSound("walk.ogg"));
  auto stopped = loaded(loadedSound("walk.ogg"));
  playing->play();
  userPaused->play();
  harness.advanceClock(250);
  userPaused->pause();
  // Focus loss reaches all three, yet only the playing one may be marked for resuming. The later
  // onFocus() must not wake the one the user paused or start the one that never played.
  for (auto& s : {playing, userPaused, stopped}) s->onFocusLost();
  EXPECT_FALSE(playing->get_playing());
  EXPECT_DOUBLE_EQ(playing->time, 250);
  harness.advanceClock(400);
  for (auto& s : {playing, userPaused, stopped}) s->onFocus();
  ASSERT_TRUE(playing->get_playing());
  EXPECT_DOUBLE_EQ(playing->_channel->get_position(), 250);
  EXPECT_FALSE(userPaused->get_playing());
  EXPECT_TRUE(userPaused->_paused);
  EXPECT_FALSE(stopped->get_playing());
}

TEST_F(VxSoundTest, ProximityAttenuatesByDistanceAndPansTowardsTheSoundsSide) {
  struct Case {
    double targetX, targetY, radius, factor, pan;
  };
  // The sound sits at the origin. The factor is 1 - distance / radius, not below 0, and the pan is
  // -targetX / radius, not beyond -1. For (-30, 40) the distance is 50, giving 0.5 and a pan of
  // 0.3; at 150 the factor is 0 and the pan stops at -1. A zero radius leaves the volume full and
  // the pan centred.
  const std::vector<Case> cases = {
      {50, 0, 100, 0.5, -0.5}, {150, 0, 100, 0, -1}, {-30, 40, 100, 0.5, 0.3}, {0, 0, 0, 1, 0},
  };
  VxG::sound = make<SoundFrontEnd>();
  for (const Case& c : cases) {
    auto target = make<vorn::VxObject>(c.targetX, c.targetY);
    auto sound = loaded(loadedSound("walk.ogg"));
    sound->set_volume(0.8);
    sound->proximity(0, 0, target, c.radius);
    sound->play();
    // The distance is evaluated in update(), so the expectations hold only after it has run.
    sound->update();
    EXPECT_NEAR(sound->_volumeAdjust, c.factor, 1e-12) << c.targetX << "," << c.targetY;
    EXPECT_NEAR(sound->get_pan(), c.pan, 1e-12) << c.targetX << "," << c.targetY;
    EXPECT_NEAR(sound->_channel->get_soundTransform().volume, 0.8 * c.factor, 1e-12);
    EXPECT_NEAR(sound->getActualVolume(), 0.8 * c.factor, 1e-12);
  }
}

TEST_F(VxSoundTest, AStreamedFilePlaysAtOnceAndTakesItsTagsWhenTheyArrive) {
  auto sound = make<VxSound>();
  sound->loadStream(testsupport::sourceRoot() + "/assets/sounds/walk.ogg");
  sound->play();
  EXPECT_TRUE(sound->get_playing());
  EXPECT_EQ(runtime::getField(sound, "name"), Dynamic());  // no tags yet
  // The tags arrive with this frame. The listener for them is removed once they have been taken,
  // so it does not linger on the platform sound.
  harness.frame(0);
  EXPECT_EQ(sound->name, "Walk");
  EXPECT_FALSE(sound->_sound->hasEventListener(platform::events::Event::ID3));
}

TEST_F(VxSoundTest, LoadingByNameTakesTheSourceLoopFlagAndCompletion) {
  // As the game's named sounds load theirs: by member name, a sound and a flag.
  auto sound = make<VxSound>();
  int completions = 0;
  auto done = make<runtime::Function>([&](const runtime::DynArray&) {
    ++completions;
    return Dynamic();
  });
  // The arguments are positional: source, loop flag, autoDestroy, completion. The call returns the
  // sound itself, so callers can chain on it.
  Dynamic result = runtime::callMethod(sound, "loadEmbedded", {Dynamic(loadedSound("beep.ogg")), Dynamic(false),
                                                               Dynamic(true), Dynamic(done)});
  EXPECT_EQ(result.as<VxSound>(), sound);
  EXPECT_TRUE(sound->get_exists());
  EXPECT_TRUE(sound->autoDestroy);
  runtime::callMethod(sound, "play", {Dynamic(true)});
  harness.advanceClock(200);
  harness.frame(0);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(sound->get_exists());
}

TEST_F(VxSoundTest, ACompletionMayLoadItsOwnSoundAgain) {
  // The callback's captures outlive the replacement of onComplete it causes.
  auto sound = make<VxSound>();
  std::vector<std::string> seen;
  const std::string label = "first completion, long enough to live on the heap";
  auto beep = loadedSound("beep.ogg");
  // The callback holds the sound and the sound holds the callback, a cycle that ends when the
  // reload replaces it. The label is read after that reload on purpose: had the running callback
  // been destroyed by then, its heap text would be gone.
  sound->loadEmbedded(Dynamic(beep), false, false, [&seen, label, sound, beep] {
    sound->loadEmbedded(Dynamic(beep), false, false, [&seen] { seen.push_back("second"); });
    seen.push_back(label);
  });
  sound->play();
  harness.advanceClock(200);
  harness.frame(0);
  // The callback installed during the first completion must wait for the next play and not fire
  // for the one that has just ended.
  EXPECT_EQ(seen, std::vector<std::string>{label});
  EXPECT_TRUE(sound->get_exists());
  sound->play();
  harness.advanceClock(200);
  harness.frame(0);
  EXPECT_EQ(seen, (std::vector<std::string>{label, "second"}));
}

TEST_F(VxSoundTest, AStateSwitchEndsARunningFade) {
  startGame();
  auto sound = loaded(loadedSound("walk.ogg"), true);
  sound->play();
  sound->fadeOut(2);
  harness.frames(15);
  const double reached = sound->get_volume();
  EXPECT_LT(reached, 1);
  VxG::switchState(make<vorn::VxState>());
  harness.frames(15);
  // Had the fade gone on, these 15 frames would have taken off about another 0.25, far more than
  // the 0.04 allowed here.
  EXPECT_GE(sound->get_volume(), reached - 0.04);  // at most the step before the switch
  const double afterSwitch = sound->get_volume();
  harness.frames(15);
  EXPECT_EQ(sound->get_volume(), afterSwitch);
}

TEST_F(VxSoundTest, PlayingAgainTakesTheLastChannelBackAndItsEndIsStillHeardOnce) {
  Counter done;
  auto sound = loaded(loadedSound("beep.ogg"), false, false, done.callback());
  sound->play();
  harness.advanceClock(50);
  // A plain pointer is used because a counted reference would make this test a second keeper of
  // the channel, and play() would then stop reusing it.
  const platform::media::SoundChannel* first = sound->_channel.get();
  // A forced restart, a play after the end and one after a stop: the same channel each time.
  sound->play(true);
  EXPECT_EQ(sound->_channel.get(), first);
  EXPECT_DOUBLE_EQ(sound->_channel->get_position(), 0);
  harness.advanceClock(200);
  harness.frame(0);
  EXPECT_EQ(done.calls, 1);
  EXPECT_FALSE(sound->get_playing());
  sound->play();
  EXPECT_EQ(sound->_channel.get(), first);
  sound->stop();
  sound->play();
  EXPECT_EQ(sound->_channel.get(), first);
  harness.advanceClock(200);
  harness.frame(0);
  // Three plays were started since the restart's completion check began at one, but the stopped
  // one must not count, and reusing the channel must not make one end report twice.
  EXPECT_EQ(done.calls, 2);

  // A channel someone else keeps is left stopped, and only the new one completes.
  sound->play();
  // Here the reference is counted on purpose, so the forced play has to leave this channel and use
  // another.
  const Ref<platform::media::SoundChannel> kept = sound->_channel;
  sound->play(true);
  EXPECT_NE(sound->_channel, kept);
  EXPECT_TRUE(kept->over());
  harness.advanceClock(200);
  harness.frame(0);
  EXPECT_EQ(done.calls, 3);
  EXPECT_FALSE(sound->get_playing());
}
