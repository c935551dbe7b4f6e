// Long sounds are played from their compressed bytes: every sample the mixer
// gives must be the one the whole decoding holds, at any start, across every
// repetition's seam, whatever the block size.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/Mixer.h"
#include "platform/media/PcmData.h"
#include "platform/media/VorbisDecoder.h"
#include "platform/media/VorbisStream.h"
#include "support/SourceTree.h"

using platform::media::EncodedBytes;
using platform::media::Mixer;
using platform::media::PcmData;
using platform::media::PcmRef;
using platform::media::VorbisDecoder;
using platform::media::VorbisStream;

namespace {

// A game sound from the source tree.
EncodedBytes soundFile(const std::string& name) {
  std::ifstream in(testsupport::sourceRoot() + "/assets/sounds/" + name, std::ios::binary);
  EXPECT_TRUE(in) << "no " << name << " in the source tree";
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return EncodedBytes::copyOf(bytes.data(), bytes.size());
}

// Decoded as the sound decoder does: whole, or measured only and streamed.
PcmRef decoded(const EncodedBytes& bytes, bool streamed) {
  auto pcm = std::make_shared<PcmData>();
  std::string error;
  const size_t streamAbove = streamed ? 0 : VorbisDecoder::MAX_BYTES;
  EXPECT_TRUE(VorbisDecoder::decode(bytes.data(), bytes.size(), *pcm, error, VorbisDecoder::MAX_BYTES, streamAbove))
      << error;
  pcm->source = bytes;
  EXPECT_EQ(pcm->streamed(), streamed);
  return pcm;
}

}  // namespace

TEST(VorbisStream, ReadsFromAnyFrameTheSamplesOfTheWholeDecoding) {
  auto bytes = soundFile("walk.ogg");
  PcmRef whole = decoded(bytes, false);
  const int64_t length = whole->frames();
  VorbisStream stream;
  std::string error;
  ASSERT_TRUE(stream.open(bytes, error)) << error;
  // Forwards, backwards, to the first and last frames, and to the end.
  for (int64_t frame : {int64_t(22050), int64_t(0), int64_t(1), int64_t(44099), int64_t(1023), int64_t(30001), length}) {
    ASSERT_TRUE(stream.seek(frame)) << frame;
    std::vector<int16_t> got(3000);
    const long n = stream.read(got.data(), 3000, error);
    ASSERT_EQ(n, std::min<int64_t>(3000, length - frame)) << frame;
    for (long i = 0; i < n; ++i)
      ASSERT_EQ(got[static_cast<size_t>(i)], whole->samples[static_cast<size_t>(frame + i)]) << frame << " + " << i;
  }
}

TEST(StreamedSound, MixesTheSamplesOfTheWholeDecodingAtAnyStartAndAcrossEachRepetition) {
  auto bytes = soundFile("walk.ogg");
  PcmRef whole = decoded(bytes, false), streamed = decoded(bytes, true);
  ASSERT_EQ(streamed->frames(), whole->frames());
  EXPECT_TRUE(streamed->samples.empty());
  const struct {
    int64_t start;
    int32_t loops;
    size_t block;
  } cases[] = {{0, 2, 1024}, {30000, 3, 1001}, {44099, 1, 4096}, {5000, 0, 7}};
  for (const auto& c : cases) {
    Mixer a, b;
    const auto ia = a.start(whole, c.start, c.loops, 0.8, -0.25), ib = b.start(streamed, c.start, c.loops, 0.8, -0.25);
    ASSERT_NE(ib, 0u);
    std::vector<float> outA(2 * c.block), outB(2 * c.block);
    int64_t mixed = 0;
    const int64_t expected = (whole->frames() - c.start) * (c.loops + 1);
    while (a.status(ia).playing) {
      a.mix(outA.data(), c.block);
      b.mix(outB.data(), c.block);
      ASSERT_EQ(outA, outB) << "start " << c.start << ", frames " << mixed << " to " << mixed + int64_t(c.block);
      ASSERT_EQ(b.status(ib).playing, a.status(ia).playing) << c.start;
      mixed += static_cast<int64_t>(c.block);
      ASSERT_LE(mixed, expected + int64_t(c.block)) << c.start;
    }
    EXPECT_GE(mixed, expected) << c.start;
  }
}

// The game's ambience, the sound long enough to be streamed, looped from its
// start as the game plays it: every sample of the first repetition, the seam
// and well into the second equals the whole decoding's.
TEST(StreamedSound, TheAmbienceIsStreamedAndLoopsOnTheSamplesOfTheWholeDecoding) {
  auto bytes = soundFile("ambience.ogg");
  PcmRef whole = decoded(bytes, false);
  auto byDefault = std::make_shared<PcmData>();
  std::string error;
  ASSERT_TRUE(VorbisDecoder::decode(bytes.data(), bytes.size(), *byDefault, error)) << error;
  EXPECT_TRUE(byDefault->streamed());
  EXPECT_TRUE(byDefault->samples.empty());
  ASSERT_EQ(byDefault->frames(), whole->frames());
  byDefault->source = bytes;

  Mixer a, b;
  const auto ia = a.start(whole, 0, 9999, 1, 0);
  b.start(byDefault, 0, 9999, 1, 0);
  constexpr size_t BLOCK = 1024;
  std::vector<float> outA(2 * BLOCK), outB(2 * BLOCK);
  const int64_t through = whole->frames() + 3 * PcmData::RATE;
  for (int64_t mixed = 0; mixed < through; mixed += BLOCK) {
    a.mix(outA.data(), BLOCK);
    b.mix(outB.data(), BLOCK);
    ASSERT_EQ(outA, outB) << "frames " << mixed << " to " << mixed + int64_t(BLOCK);
  }
  EXPECT_EQ(a.status(ia).frame, through % whole->frames() + (BLOCK - through % BLOCK) % BLOCK);
}
