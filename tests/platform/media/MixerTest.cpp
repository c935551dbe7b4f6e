#include "platform/media/Mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using platform::media::Mixer;
using platform::media::PcmData;
using platform::media::PcmRef;

namespace {

// A mono ramp 1, 2, 3, ... so every output sample tells which frame it came from.
PcmRef ramp(int frames, int channels = 1) {
  auto p = std::make_shared<PcmData>();
  p->channels = channels;
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) p->samples.push_back(static_cast<int16_t>((i + 1) * (c == 0 ? 1 : -1)));
  return p;
}

// A sine of `amplitude` of full scale at 441 Hz (100 frames a period), its
// sides in opposite phase when stereo.
PcmRef sine(int frames, double amplitude, int channels = 1) {
  auto p = std::make_shared<PcmData>();
  p->channels = channels;
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      p->samples.push_back(static_cast<int16_t>(std::lround((c == 0 ? 32767 : -32767) * amplitude *
                                                            std::sin(2 * M_PI * i / 100.0))));
  return p;
}

std::vector<float> mix(Mixer& m, size_t frames) {
  std::vector<float> out(2 * frames);
  m.mix(out.data(), frames);
  return out;
}

int frameOf(float sample) { return static_cast<int>(std::lround(sample * 32768.0)); }

}  // namespace

TEST(Mixer, LoopsRepeatWithoutAGapInsideOneBlock) {
  Mixer m;
  auto id = m.start(ramp(7), 0, 9999, 1, 0);
  ASSERT_NE(id, 0u);
  // 10000 repetitions of 7 frames, mixed in odd-sized blocks.
  std::vector<int> got;
  for (int b = 0; b < 70000 / 1001 + 2; ++b) {
    auto out = mix(m, 1001);
    for (size_t i = 0; i < out.size(); i += 2) got.push_back(frameOf(out[i]));
  }
  for (int i = 0; i < 70000; ++i) ASSERT_EQ(got[static_cast<size_t>(i)], i % 7 + 1) << "at " << i;
  EXPECT_EQ(got[70000], 0);
  std::vector<Mixer::ChannelId> ended;
  m.takeEnded(ended);
  EXPECT_EQ(ended, std::vector<Mixer::ChannelId>{id});
}

TEST(Mixer, RepetitionsStartAgainAtTheStartFrame) {
  Mixer m;
  m.start(ramp(5), 3, 1, 1, 0);
  auto out = mix(m, 6);
  std::vector<int> got;
  for (size_t i = 0; i < out.size(); i += 2) got.push_back(frameOf(out[i]));
  EXPECT_EQ(got, (std::vector<int>{4, 5, 4, 5, 0, 0}));
}

TEST(Mixer, StatusGivesTheFrameWithinTheRepetition) {
  Mixer m;
  auto id = m.start(ramp(100), 10, 0, 1, 0);
  EXPECT_EQ(m.status(id).frame, 10);
  mix(m, 25);
  EXPECT_TRUE(m.status(id).playing);
  EXPECT_EQ(m.status(id).frame, 35);
  mix(m, 100);
  EXPECT_FALSE(m.status(id).playing);
}

TEST(Mixer, StopFreesTheSlotAndIsNeverReportedAsEnded) {
  Mixer m;
  auto a = m.start(ramp(4), 0, 0, 1, 0);
  mix(m, 10);  // a ended by itself, queued
  auto b = m.start(ramp(100), 0, 0, 1, 0);
  m.stop(a);
  m.stop(b);
  EXPECT_EQ(m.playingCount(), 0);
  std::vector<Mixer::ChannelId> ended;
  m.takeEnded(ended);
  EXPECT_TRUE(ended.empty());
}

TEST(Mixer, ThirtyThreeChannelsLeaveTheLastWithout) {
  Mixer m;
  auto pcm = ramp(1000);
  for (int i = 0; i < Mixer::MAX_CHANNELS; ++i) EXPECT_NE(m.start(pcm, 0, 0, 0, 0), 0u) << i;
  EXPECT_EQ(m.start(pcm, 0, 0, 1, 0), 0u);
}

TEST(Mixer, AStartPastTheEndHasAlreadyEnded) {
  Mixer m;
  auto id = m.start(ramp(10), 10, 3, 1, 0);
  ASSERT_NE(id, 0u);
  EXPECT_FALSE(m.status(id).playing);
  std::vector<Mixer::ChannelId> ended;
  m.takeEnded(ended);
  EXPECT_EQ(ended, std::vector<Mixer::ChannelId>{id});
}

TEST(Mixer, GainsFollowThePanLawAndClamp) {
  struct Case {
    double volume, pan, left, right;
  } cases[] = {
      {1, 0, 1, 1},     {0.5, 0, 0.5, 0.5}, {1, -1, 1, 0},   {1, 1, 0, 1},      {1, 0.5, 0.5, 1},
      {2, -3, 1, 0},    {-1, 0, 0, 0},      {NAN, 0, 0, 0},  {1, INFINITY, 1, 1}, {0.8, -0.25, 0.8, 0.6},
  };
  for (const auto& c : cases) {
    double l, r;
    Mixer::gains(c.volume, c.pan, l, r);
    EXPECT_DOUBLE_EQ(l, c.left) << c.volume << " " << c.pan;
    EXPECT_DOUBLE_EQ(r, c.right) << c.volume << " " << c.pan;
  }
}

TEST(Mixer, NewGainsRampAcrossTheNextBlock) {
  Mixer m;
  auto pcm = std::make_shared<PcmData>();
  pcm->samples.assign(100, 16384);  // 0.5
  auto id = m.start(pcm, 0, 0, 1, 0);
  mix(m, 4);
  m.setTransform(id, 0, 0);
  auto out = mix(m, 4);
  EXPECT_FLOAT_EQ(out[0], 0.375f);
  EXPECT_FLOAT_EQ(out[2], 0.25f);
  EXPECT_FLOAT_EQ(out[4], 0.125f);
  EXPECT_FLOAT_EQ(out[6], 0.0f);
  out = mix(m, 2);
  EXPECT_EQ(out[0], 0.0f);
  EXPECT_TRUE(m.status(id).playing);  // volume 0 still plays
}

TEST(Mixer, StereoSidesStayApart) {
  Mixer m;
  auto s = ramp(3, 2);
  m.start(s, 0, 0, 1, 0);
  auto out = mix(m, 1);
  EXPECT_EQ(frameOf(out[0]), 1);
  EXPECT_EQ(frameOf(out[1]), -1);
}

// Two full-scale sounds in phase: the sum nears full scale without reaching
// it, keeps its shape where it rises (a clipped sum stays flat), and the gain
// comes back over tens of milliseconds, to leave a quiet sound exactly as it is.
TEST(Mixer, LoudSumsStayBelowFullScaleAndTheGainRecovers) {
  Mixer m;
  const auto loud = sine(4410, 1.0);
  m.start(loud, 0, 0, 1, 0);
  auto id = m.start(loud, 0, 0, 1, 0);
  std::vector<float> out;
  for (int b = 0; b < 9; ++b) {  // 4410 frames in blocks
    auto block = mix(m, 490);
    out.insert(out.end(), block.begin(), block.end());
    if (b == 0) {
      EXPECT_NEAR(m.status(id).leftPeak, 32767 / 32768.0, 1e-9);  // each sound's own, before the sum
    }
  }
  float top = 0;
  int unrisen = 0;
  for (size_t f = 0; f < 4410; ++f) {
    for (int side = 0; side < 2; ++side) top = std::max(top, std::fabs(out[2 * f + side]));
    if (f > 0 && loud->samples[f] > loud->samples[f - 1] && !(out[2 * f] > out[2 * f - 2])) ++unrisen;
  }
  EXPECT_LT(top, 1.0f);
  EXPECT_GT(top, 0.95f);
  EXPECT_EQ(unrisen, 0);
  ASSERT_EQ(m.playingCount(), 0);

  // A quiet sound after the loud ones: at 100 ms most of the way back, after a second unchanged.
  const auto quiet = sine(44100 * 2, 0.5);
  m.start(quiet, 0, 0, 1, 0);
  out = mix(m, 4410);
  EXPECT_GT(out[2 * 4325] / (quiet->samples[4325] / 32768.0), 0.85);  // a crest of the sine
  EXPECT_LT(out[2 * 4325] / (quiet->samples[4325] / 32768.0), 1.0);
  mix(m, 44100 - 4410);
  out = mix(m, 4410);
  for (size_t f = 0; f < 4410; ++f) ASSERT_EQ(out[2 * f], static_cast<float>(quiet->samples[44100 + f] / 32768.0)) << f;
}

// Sounds whose sum stays within the limiter's knee, stereo and panned, mix
// exactly to their sum, whatever the blocks.
TEST(Mixer, AQuietMixIsLeftAsSummed) {
  Mixer m;
  const auto a = sine(3000, 0.45, 2), b = sine(3000, 0.44);
  m.start(a, 0, 0, 1, 0);
  m.start(b, 0, 0, 0.5, 0.5);
  std::vector<float> out;
  for (size_t n : {1u, 999u, 2000u}) {
    auto block = mix(m, n);
    out.insert(out.end(), block.begin(), block.end());
  }
  for (size_t f = 0; f < 3000; ++f)
    for (int side = 0; side < 2; ++side) {
      const float fromA = static_cast<float>(a->samples[2 * f + side] / 32768.0 * 1.0);
      const float fromB = static_cast<float>(b->samples[f] / 32768.0 * (side == 0 ? 0.25 : 0.5));
      ASSERT_EQ(out[2 * f + side], fromA + fromB) << f << " " << side;
    }
}
