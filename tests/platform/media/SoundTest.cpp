#include "platform/media/Sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "platform/Lib.h"
#include "platform/backend/headless/Harness.h"
#include "platform/events/Event.h"
#include "platform/media/MediaState.h"
#include "platform/media/VorbisDecoder.h"
#include "platform/utils/ByteArray.h"
#include "support/OggPatch.h"
#include "support/SourceTree.h"

using platform::make;
using platform::Ref;
using platform::backend::SoundDecoding;
using platform::backend::headless::HeadlessConfig;
using platform::backend::headless::Harness;
using platform::events::Event;
using platform::media::Sound;
using platform::media::SoundChannel;
using platform::media::SoundTransform;
using platform::utils::ByteArray;

namespace {

Ref<ByteArray> fileBytes(const std::string& name) {
  std::ifstream in(testsupport::sourceRoot() + "/assets/sounds/" + name, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  return ByteArray::fromBytes(bytes);
}

Ref<Sound> loaded(const std::string& name) {
  auto s = make<Sound>();
  auto bytes = fileBytes(name);
  s->loadCompressedDataFromByteArray(bytes, bytes->get_length());
  return s;
}

HeadlessConfig capturing() {
  HeadlessConfig c;
  c.captureAudio = true;
  return c;
}

// A started program: iterations run, so sound events are delivered.
struct Running : Harness {
  explicit Running(HeadlessConfig c = {}) : Harness(std::move(c)) {
    platform::Lib::create(nullptr, 64, 48, 30, 0, 0, "sound");
  }
};

float sample(const Sound& s, int64_t frame) { return static_cast<float>(s.pcm()->samples.at(static_cast<size_t>(frame)) / 32768.0); }

struct Completions {
  int count = 0;
  void listen(const Ref<SoundChannel>& ch) {
    ch->addEventListener(Event::SOUND_COMPLETE, [this](const Ref<Event>&) { ++count; });
  }
};

}  // namespace

TEST(Sound, DecodesTheEmbeddedOggOnceForEverySoundOfTheSameBytes) {
  Running h;
  auto walk = loaded("walk.ogg");
  ASSERT_TRUE(walk->pcm());
  EXPECT_EQ(walk->pcm()->channels, 1);
  EXPECT_EQ(walk->pcm()->frames(), 44100);
  EXPECT_DOUBLE_EQ(walk->get_length(), 1000);
  EXPECT_EQ(loaded("walk.ogg")->pcm(), walk->pcm());  // shared, decoded once
}

TEST(Sound, LoopsRepeatWithoutAGapAndCompleteOnceAfterTheLast) {
  Running h(capturing());
  auto walk = loaded("walk.ogg");
  auto ch = walk->play(0, 2);
  ASSERT_TRUE(ch);
  Completions done;
  done.listen(ch);
  h.advanceClock(3100);
  const auto& out = h.capturedAudio();
  ASSERT_GE(out.size(), 2u * 3 * 44100 + 2);
  for (int64_t i = 0; i < 3 * 44100; ++i) {
    ASSERT_EQ(out[static_cast<size_t>(2 * i)], sample(*walk, i % 44100)) << i;
    ASSERT_EQ(out[static_cast<size_t>(2 * i + 1)], sample(*walk, i % 44100)) << i;
  }
  EXPECT_EQ(out[2 * 3 * 44100], 0.0f);
  EXPECT_EQ(done.count, 0);  // delivered on the main thread, in an iteration
  EXPECT_DOUBLE_EQ(ch->get_position(), 1000);
  h.frame(0);
  EXPECT_EQ(done.count, 1);
  h.frame(33);
  EXPECT_EQ(done.count, 1);
}

TEST(Sound, APauseByPositionResumesAtTheSameFrame) {
  Running h(capturing());
  auto walk = loaded("walk.ogg");
  auto ch = walk->play(0, 0);
  Completions done;
  done.listen(ch);
  h.advanceClock(500);
  double at = ch->get_position();
  EXPECT_DOUBLE_EQ(at, 500);
  ch->stop();
  EXPECT_DOUBLE_EQ(ch->get_position(), 500);
  h.frame(200);  // paused: silence, and the stopped channel never completes
  auto resumed = walk->play(at, 0);
  EXPECT_DOUBLE_EQ(resumed->get_position(), 500);
  h.clearCapturedAudio();
  h.advanceClock(10);  // 441 frames
  const auto& out = h.capturedAudio();
  ASSERT_EQ(out.size(), 2u * 441);
  for (int64_t i = 0; i < 441; ++i) ASSERT_EQ(out[static_cast<size_t>(2 * i)], sample(*walk, 22050 + i)) << i;
  h.frame(1000);
  EXPECT_EQ(done.count, 0);
}

TEST(Sound, StopAfterTheEndWasQueuedStillSendsNoCompletion) {
  Running h;
  auto coin = loaded("coin.ogg");
  auto ch = coin->play();
  Completions done;
  done.listen(ch);
  h.advanceClock(coin->get_length() + 100);
  ch->stop();
  h.frame(0);
  EXPECT_EQ(done.count, 0);
}

TEST(Sound, VolumeAndPanScaleEachSide) {
  Running h(capturing());
  auto walk = loaded("walk.ogg");
  walk->play(0, 0, SoundTransform(0.5, -0.5));
  h.advanceClock(100);
  const auto& out = h.capturedAudio();
  for (int64_t i = 0; i < 4410; ++i) {
    ASSERT_FLOAT_EQ(out[static_cast<size_t>(2 * i)], static_cast<float>(sample(*walk, i) * 0.5)) << i;
    ASSERT_FLOAT_EQ(out[static_cast<size_t>(2 * i + 1)], static_cast<float>(sample(*walk, i) * 0.25)) << i;
  }
}

TEST(Sound, TheThirtyThirdPlayGetsNoChannel) {
  Running h;
  auto walk = loaded("walk.ogg");
  std::vector<Ref<SoundChannel>> channels;
  for (int i = 0; i < 32; ++i) channels.push_back(walk->play(0, 0, SoundTransform(0)));
  for (const auto& c : channels) EXPECT_TRUE(c);
  EXPECT_FALSE(walk->play());
  channels[0]->stop();
  EXPECT_TRUE(walk->play());  // the freed slot is usable at once
}

TEST(Sound, AStartAtTheEndHasAlreadyEnded) {
  Running h;
  auto walk = loaded("walk.ogg");
  auto ch = walk->play(5000, 3);
  ASSERT_TRUE(ch);
  Completions done;
  done.listen(ch);
  EXPECT_DOUBLE_EQ(ch->get_position(), 1000);
  h.frame(33);
  EXPECT_EQ(done.count, 1);
  auto far = walk->play(INFINITY);  // too far for any frame index
  ASSERT_TRUE(far);
  EXPECT_DOUBLE_EQ(far->get_position(), 1000);
}

TEST(Sound, BytesThatAreNotOggLeaveTheSoundEmpty) {
  Running h;
  auto s = make<Sound>();
  auto junk = ByteArray::fromBytes(std::vector<uint8_t>{'O', 'g', 'g', 'S', 0, 1, 2, 3});
  s->loadCompressedDataFromByteArray(junk, 100);
  EXPECT_FALSE(s->pcm());
  EXPECT_FALSE(s->play());
  EXPECT_EQ(s->get_length(), 0);
  auto cut = fileBytes("walk.ogg");
  s->loadCompressedDataFromByteArray(cut, 200);  // only the first 200 bytes
  EXPECT_FALSE(s->pcm());
}

namespace {

// A game sound with its header's rate and declared length changed.
std::vector<uint8_t> patched(const std::string& name, uint32_t rate, int64_t declaredFrames = -1) {
  return ogg_patch::patched(fileBytes(name)->data, rate, declaredFrames);
}

// walk.ogg: 1 s of mono.
std::vector<uint8_t> walkAs(uint32_t rate) { return patched("walk.ogg", rate); }

}  // namespace

TEST(VorbisDecoder, RatesOutsideTheRangeAreRefusedBeforeDecoding) {
  using platform::media::VorbisDecoder;
  const struct {
    uint32_t rate;
    bool accepted;
  } cases[] = {{1, false}, {7999, false}, {8000, true}, {44100, true}, {192000, true}, {192001, false}, {0x7FFFFFFF, false}};
  for (const auto& c : cases) {
    std::vector<uint8_t> b = walkAs(c.rate);
    platform::media::PcmData pcm;
    std::string error;
    EXPECT_EQ(VorbisDecoder::decode(b.data(), b.size(), pcm, error), c.accepted) << c.rate;
    if (c.accepted) {
      // 1 s at the rate the header claims, converted to 44,100 Hz.
      EXPECT_NEAR(double(pcm.frames()), 44100.0 * 44100.0 / c.rate, 1.0) << c.rate;
    } else {
      EXPECT_EQ(error, "a rate of " + std::to_string(c.rate) + " Hz is outside 8000 to 192000 Hz");
    }
  }
}

// Shown with caps around walk.ogg's own 88,200 bytes of samples; the real cap
// is 64 MiB. A stream whose declared length passes the cap is refused before
// anything is decoded; one converted to 44,100 Hz is measured after converting,
// and refused before the converted copy is made. (A stream that decodes to
// more than it declares meets the same cap while decoding.)
TEST(VorbisDecoder, SamplesAreCappedInBytes) {
  using platform::media::VorbisDecoder;
  const struct {
    const char* what;
    std::vector<uint8_t> file;
    size_t cap;
    bool accepted;
    size_t streamAbove = VorbisDecoder::STREAM_BYTES;
  } cases[] = {
      {"at the cap", walkAs(44100), 88200, true},
      {"over it", walkAs(44100), 88199, false},
      {"declaring an hour", patched("boom_lock.ogg", 44100, int64_t(3600) * 44100), VorbisDecoder::MAX_BYTES, false},
      {"over it once converted", walkAs(22050), 176399, false},
      {"at it once converted", walkAs(22050), 176400, true},
      // A streamed sound is measured against the same cap.
      {"streamed at the cap", walkAs(44100), 88200, true, 0},
      {"streamed over it", walkAs(44100), 88199, false, 0},
  };
  for (const auto& c : cases) {
    platform::media::PcmData pcm;
    std::string error;
    EXPECT_EQ(VorbisDecoder::decode(c.file.data(), c.file.size(), pcm, error, c.cap, c.streamAbove), c.accepted)
        << c.what;
    if (!c.accepted) {
      EXPECT_TRUE(pcm.samples.empty()) << c.what;
      EXPECT_EQ(pcm.frames(), 0) << c.what;
      EXPECT_EQ(error.rfind("more than ", 0), 0u) << c.what << ": " << error;
    }
  }
}

// The decoded samples, and the bytes kept to recognise them, last only as
// long as a sound or a playing channel holds them.
TEST(Sound, DecodedSoundsAreKeptOnlyWhileUsed) {
  Running h;
  auto& decoded = platform::media::MediaState::get().decoded;
  auto walk = loaded("walk.ogg");
  std::weak_ptr<const platform::media::PcmData> samples = walk->pcm();
  ASSERT_EQ(decoded.size(), 1u);
  const auto file = fileBytes("walk.ogg");
  EXPECT_TRUE(samples.lock()->source.sameAs(file->data.data(), file->data.size()));
  auto channel = walk->play();
  walk.reset();
  loaded("beep.ogg");
  EXPECT_FALSE(samples.expired());  // still playing
  EXPECT_EQ(loaded("walk.ogg")->pcm(), samples.lock());
  channel->stop();
  h.frame(33);
  loaded("beep.ogg");  // made, used and dropped at once
  EXPECT_TRUE(samples.expired());
  EXPECT_EQ(decoded.size(), 1u);  // beep's, which nobody holds either
  loaded("coin.ogg");
  EXPECT_EQ(decoded.size(), 1u);
}

TEST(VorbisDecoder, OtherRatesAreInterpolatedTo44100) {
  // 22,050 Hz stereo: every frame doubles, the new ones halfway between.
  std::vector<int16_t> in{0, 100, 10, -100, 20, 0};
  auto out = platform::media::VorbisDecoder::resample(in, 2, 22050);
  EXPECT_EQ(out, (std::vector<int16_t>{0, 100, 5, 0, 10, -100, 15, -50, 20, 0, 20, 0}));
}

TEST(Sound, AChannelIsPlayedAgainOnlyWhenOverMadeByTheSoundAndHeldByTheCallerAlone) {
  Running h(capturing());
  auto walk = loaded("walk.ogg");
  auto coin = loaded("coin.ogg");

  // Stopped, of this sound, held by the caller alone: the same channel plays
  // again from the start time, and its listener hears the new end once.
  auto ch = walk->play(0, 0);
  Completions done;
  done.listen(ch);
  const SoundChannel* first = ch.get();
  h.advanceClock(100);
  ch->stop();
  ch = walk->play(500, 0, std::nullopt, ch);
  ASSERT_EQ(ch.get(), first);
  EXPECT_DOUBLE_EQ(ch->get_position(), 500);
  h.clearCapturedAudio();
  h.advanceClock(10);
  for (int64_t i = 0; i < 441; ++i)
    ASSERT_EQ(h.capturedAudio()[static_cast<size_t>(2 * i)], sample(*walk, 22050 + i)) << i;
  h.advanceClock(600);
  h.frame(0);
  EXPECT_EQ(done.count, 1);
  // Ended by the mixer: over as well, so played again.
  ch = walk->play(0, 0, std::nullopt, ch);
  EXPECT_EQ(ch.get(), first);

  // Every other channel gets a new one, and a stopped one stays stopped.
  struct Case {
    const char* name;
    bool stop, ofOtherSound, heldElsewhere;
  } cases[] = {{"still playing", false, false, false},
               {"made by another sound", true, true, false},
               {"held by someone else", true, false, true}};
  for (const Case& c : cases) {
    Ref<SoundChannel> old = (c.ofOtherSound ? coin : walk)->play(0, 0);
    ASSERT_TRUE(old) << c.name;
    const SoundChannel* oldAddress = old.get();
    if (c.stop) old->stop();
    Ref<SoundChannel> other = c.heldElsewhere ? old : nullptr;
    Ref<SoundChannel> next = walk->play(0, 0, std::nullopt, old);
    ASSERT_TRUE(next) << c.name;
    EXPECT_NE(next.get(), oldAddress) << c.name;
    if (c.heldElsewhere) {
      EXPECT_TRUE(other->over()) << c.name;
    }
    next->stop();
    old->stop();
  }
}

namespace {

HeadlessConfig decoding(SoundDecoding how) {
  HeadlessConfig c = capturing();
  c.soundDecoding = how;
  return c;
}

bool silent(const std::vector<float>& out) {
  return std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; });
}

}  // namespace

TEST(SoundDecoding, ASoundPlayedBeforeItsDataStartsOnceItComesInTheOrderAskedForNeverSkipped) {
  Running h(decoding(SoundDecoding::Held));
  auto walk = loaded("walk.ogg");
  auto coin = loaded("coin.ogg");
  auto beep = loaded("beep.ogg");
  ASSERT_FALSE(walk->settled());
  // Each gets its channel at once, silent, in its place.
  auto first = walk->play(0, 0);
  auto dropped = beep->play(0, 0);
  auto second = coin->play(0, 0);
  ASSERT_TRUE(first && dropped && second);
  Completions done;
  done.listen(dropped);
  dropped->stop();
  EXPECT_DOUBLE_EQ(first->get_position(), 0);
  h.frame(33);
  EXPECT_TRUE(silent(h.capturedAudio()));

  // The later sound's data comes first: it waits behind the earlier one.
  ASSERT_TRUE(coin->pcm());
  ASSERT_TRUE(beep->pcm());
  h.frame(33);
  EXPECT_TRUE(silent(h.capturedAudio()));
  EXPECT_DOUBLE_EQ(second->get_position(), 0);

  // The first one's data: both start in the next iteration, from their starts.
  ASSERT_TRUE(walk->pcm());
  h.frame(33);
  EXPECT_TRUE(silent(h.capturedAudio()));
  h.clearCapturedAudio();
  h.advanceClock(10);  // 441 frames
  const auto& out = h.capturedAudio();
  ASSERT_EQ(out.size(), 2u * 441);
  for (int64_t i = 0; i < 441; ++i) {
    float both = 0.0f;
    both += sample(*walk, i);
    both += sample(*coin, i);
    ASSERT_EQ(out[static_cast<size_t>(2 * i)], std::clamp(both, -1.0f, 1.0f)) << i;
  }
  EXPECT_DOUBLE_EQ(first->get_position(), 10);
  EXPECT_DOUBLE_EQ(second->get_position(), 10);
  // A channel stopped while it waited never plays and never completes.
  h.advanceClock(coin->get_length() + 100);
  h.frame(0);
  EXPECT_EQ(done.count, 0);
  EXPECT_DOUBLE_EQ(second->get_position(), coin->get_length());
}

TEST(SoundDecoding, TheWorkerDecodesWhileFramesRunAndTheSoundStartsWhenReady) {
  Running h(decoding(SoundDecoding::Worker));
  auto ambience = loaded("ambience.ogg");  // the longest, decoded first
  auto walk = loaded("walk.ogg");
  auto channel = walk->play(0, 0);
  ASSERT_TRUE(channel);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (channel->get_position() == 0 && std::chrono::steady_clock::now() < until) {
    h.frame(33);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_GT(channel->get_position(), 0) << "the walk started once the worker had decoded it";
  EXPECT_DOUBLE_EQ(walk->get_length(), 1000);
  EXPECT_GT(ambience->get_length(), 150000);
}

// The worker takes no processor time from the first frame: it begins once
// that frame is done.
TEST(SoundDecoding, TheWorkerBeginsOnlyOnceTheFirstFrameIsDone) {
  Running h(decoding(SoundDecoding::Worker));
  auto walk = loaded("walk.ogg");
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(walk->settled()) << "decoded before the first frame";
  h.frame(33);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!walk->settled() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_TRUE(walk->settled());
  EXPECT_DOUBLE_EQ(walk->get_length(), 1000);
}
