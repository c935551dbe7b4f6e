/*
 * Tests the tool from its building blocks up to finished files. Checksums, the project's own math
 * functions and the filter are compared with known values or the standard library. Each sound is
 * then synthesised and held to the limits in its table entry, and finally encoded, decoded again
 * and passed to the same check that the command line uses. The last test feeds that check
 * deliberately wrong input, to show that it can fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Crc32.h"
#include "Math.h"
#include "OggCheck.h"
#include "OggWriter.h"
#include "Sha256.h"
#include "Sound.h"
#include "Svf.h"

namespace sfx {
namespace {

// `chunk` must not be 0, or the loop would not advance. Empty text skips update() altogether, so
// that case tests the padding alone.
std::string sha(const std::string& text, std::size_t chunk) {
  Sha256 h;
  for (std::size_t at = 0; at < text.size(); at += chunk) {
    std::size_t n = std::min(chunk, text.size() - at);
    h.update(std::span(reinterpret_cast<const uint8_t*>(text.data()) + at, n));
  }
  return h.hex();
}

TEST(SfxChecksums, KnownDigests) {
  struct Case {
    std::string text;
    const char* digest;
  };
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      // 56 bytes: the length no longer fits the first padded block.
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Case& c : cases) {
    // Odd chunk sizes cross the 64-byte blocks at every offset.
    for (std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{64}, std::size_t{1000003}})
      EXPECT_EQ(sha(c.text, chunk), c.digest) << c.text.size() << " bytes in chunks of " << chunk;
  }
  // The standard check value of CRC-32, taken over these nine ASCII digits.
  EXPECT_EQ(crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(crc32(""), 0u);
}

TEST(SfxMath, OwnFunctionsMatchTheLibrary) {
  // Phases are in whole periods, not radians; the range covers three of them and includes negative
  // phases.
  for (double p = -1.5; p <= 1.5; p += 0.0137) {
    EXPECT_NEAR(sin01(p), std::sin(2 * kPi * p), 1e-6) << p;
    EXPECT_NEAR(cos01(p), std::cos(2 * kPi * p), 1e-6) << p;
  }
  // Dividing makes this a relative error, which matters because the results run from about 2e-9 at
  // -20 to about 110 at 4.7.
  for (double x : {-20.0, -6.9, -1e-5, 0.0, 0.3, 1.0, 4.7}) EXPECT_NEAR(expo(x) / std::exp(x), 1.0, 1e-12) << x;
  for (double x : {1e-4, 0.2, 0.75, 1.0, 1.5, 2.76, 440.0, 1e6}) EXPECT_NEAR(logn(x), std::log(x), 1e-12) << x;
  EXPECT_NEAR(dbToGain(-6.0), std::pow(10.0, -0.3), 1e-14);
  // A decay factor reaches -60 dB after exactly its time.
  double g = 1.0, m = decayPerSample(0.5);
  // Half a second of factors has to multiply up to 0.001, which is -60 dB.
  for (int i = 0; i < kRate / 2; ++i) g *= m;
  EXPECT_NEAR(20 * std::log10(g), -60.0, 1e-6);
}

// Steady-state gain of a filter output at one frequency, in dB.
template <class Out>
double gainDb(double hz, Out out) {
  // A Q of 1/sqrt(2) makes the second-order filter a Butterworth one, with -3 dB at its cutoff.
  Svf f(1000.0, 0.7071067811865476);
  double peak = 0;
  for (int i = 0; i < kRate; ++i) {
    double y = out(f, std::sin(2 * kPi * hz * i / kRate));
    // Skips the first half second, in which the filter still settles. The input has amplitude 1,
    // so the remaining peak is the gain itself.
    if (i > kRate / 2) peak = std::max(peak, std::fabs(y));
  }
  return 20 * std::log10(peak);
}

TEST(SfxFilter, ButterworthResponseAtItsCutoff) {
  struct Case {
    double hz, low, high;
  };
  // Second order at 1 kHz: -3 dB at the cutoff, 12 dB an octave beyond it.
  const Case cases[] = {{100, 0.0, -40.0}, {1000, -3.01, -3.01}, {2000, -12.3, -0.26}, {8000, -38.0, 0.0}};
  for (const Case& c : cases) {
    EXPECT_NEAR(gainDb(c.hz, [](Svf& f, double x) { return f.low(x); }), c.low, 0.7) << c.hz;
    EXPECT_NEAR(gainDb(c.hz, [](Svf& f, double x) { return f.high(x); }), c.high, 0.7) << c.hz;
  }
}

// Silence gives minus infinity, which passes the less-than limits below.
double db(double v) { return 20 * std::log10(v); }

class SfxSound : public ::testing::TestWithParam<const SoundSpec*> {};

TEST_P(SfxSound, ShapeAndLevel) {
  const SoundSpec& spec = *GetParam();
  std::vector<float> s = synthesise(spec);
  ASSERT_FALSE(s.empty());

  double designed = spec.seconds * kRate;
  if (spec.loops) {
    EXPECT_EQ(s.size(), static_cast<std::size_t>(samplesOf(spec.seconds)));
  } else {
    EXPECT_GE(s.size(), 0.85 * designed);
    EXPECT_LE(s.size(), 1.15 * designed);
  }
  EXPECT_EQ(s.front(), 0.0f);

  Stats st = measure(s);
  EXPECT_NEAR(st.peakDb, spec.peakDb, 1e-4);
  EXPECT_LT(std::fabs(st.mean), 0.001);
  EXPECT_NEAR(st.rmsDb, spec.rmsDb, 3.0) << "loudest 300 ms at " << st.rmsAt << " s";

  auto peakOf = [](std::span<const float> part) {
    float p = 0;
    for (float v : part) p = std::max(p, std::fabs(v));
    return static_cast<double>(p);
  };
  if (spec.loops) {
    std::vector<float> steps(s.size() - 1);
    for (std::size_t i = 1; i < s.size(); ++i) steps[i - 1] = std::fabs(s[i] - s[i - 1]);
    // Takes the 99.9th percentile of the steps between neighbours: with 10001 samples there are
    // 10000 steps and `k` is index 9989, leaving ten above it. The jump from the last sample back
    // to the first may not exceed that, so the seam is no rougher than the sound itself.
    auto k = steps.begin() + static_cast<std::ptrdiff_t>(0.999 * static_cast<double>(steps.size() - 1));
    std::nth_element(steps.begin(), k, steps.end());
    double limit = *k;
    EXPECT_LE(std::fabs(s.front() - s.back()), limit);
  } else {
    EXPECT_EQ(s.back(), 0.0f);
    EXPECT_LT(db(peakOf(std::span(s).last(static_cast<std::size_t>(samplesOf(0.005))))), -60.0);
    // It is heard until shortly before its end.
    std::size_t zeros = 0;
    while (zeros < s.size() && s[s.size() - 1 - zeros] == 0.0f) ++zeros;
    EXPECT_LE(zeros, static_cast<std::size_t>(samplesOf(0.02)));
  }
  if (std::string(spec.name) == "Walk") {
    // -80 dB is an amplitude of 0.0001, held over the last 50 ms although this sound loops.
    EXPECT_LT(db(peakOf(std::span(s).last(static_cast<std::size_t>(samplesOf(0.05))))), -80.0);
  }

  // Nothing carries over from one run to the next.
  EXPECT_TRUE(synthesise(spec) == s);
}

// The pointers stay in the test parameters until the tests run, so the table behind sounds() has
// to live that long.
std::vector<const SoundSpec*> allSounds() {
  std::vector<const SoundSpec*> v;
  for (const SoundSpec& s : sounds()) v.push_back(&s);
  return v;
}

// The table name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(All, SfxSound, ::testing::ValuesIn(allSounds()),
                         [](const auto& info) { return std::string(info.param->name); });

TEST(SfxSounds, FourteenDistinctFiles) {
  std::vector<std::string> files;
  for (const SoundSpec& s : sounds()) files.push_back(s.file);
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files.size(), 14u);
  // Sorting has put equal names side by side, so one pass over neighbours finds a duplicate.
  EXPECT_EQ(std::adjacent_find(files.begin(), files.end()), files.end());
}

Decoded encodeAndDecode(const SoundSpec& spec, const std::vector<float>& samples) {
  return decodeOgg(encodeOgg(samples, {spec.quality, crc32(spec.resource), spec.name}));
}

// Lossy coding moves peaks and smears tails: every sound must survive it.
TEST(SfxOgg, WrittenFilesPassTheirCheck) {
  for (const SoundSpec& spec : sounds()) {
    std::vector<float> samples = synthesise(spec);
    Decoded d = encodeAndDecode(spec, samples);
    // Coding may alter the sample values but not their number, which would change the length of a
    // loop.
    EXPECT_EQ(d.samples.size(), samples.size()) << spec.name;
    EXPECT_EQ(d.serial, crc32(spec.resource)) << spec.name;
    CheckResult r = checkSound(spec, d, samples);
    for (const std::string& f : r.fails) ADD_FAILURE() << spec.name << ": " << f;
  }
}

TEST(SfxOgg, CheckRejectsWrongSounds) {
  const SoundSpec& beepSpec = *findSound("beep");
  Decoded d = encodeAndDecode(beepSpec, synthesise(beepSpec));

  // The beep's file offered as the title music: wrong length, level and title.
  CheckResult asTitle = checkSound(*findSound("Title"), d);
  // Looks for one word among the failures, so other rules broken by the same input do not disturb
  // the test.
  auto mentions = [](const CheckResult& r, const char* word) {
    return std::any_of(r.fails.begin(), r.fails.end(),
                       [&](const std::string& f) { return f.find(word) != std::string::npos; });
  };
  EXPECT_TRUE(mentions(asTitle, "length"));
  EXPECT_TRUE(mentions(asTitle, "peak"));
  EXPECT_TRUE(mentions(asTitle, "TITLE"));
  EXPECT_TRUE(mentions(asTitle, "serial"));

  // A loop with a step at its seam, and a sound that does not end quietly.
  const SoundSpec& walk = *findSound("Walk");
  Decoded loud = d;
  // One second of silence with two spikes. The last sample jumps from 0.3 to 0 at the seam while
  // nearly all other steps are 0, and it also breaks the silent ending.
  loud.samples.assign(static_cast<std::size_t>(kRate), 0.0f);
  loud.samples[100] = 0.355f;
  loud.samples.back() = 0.3f;
  EXPECT_TRUE(mentions(checkSound(walk, loud), "seam"));
  EXPECT_TRUE(mentions(checkSound(walk, loud), "silent"));
  Decoded unfinished = d;
  // A single final sample at -40 dBFS has to be enough to fail the ending.
  unfinished.samples.back() = 0.01f;
  EXPECT_TRUE(mentions(checkSound(beepSpec, unfinished), "last 5 ms"));

  // The repeated byte never forms the "OggS" mark that starts an Ogg page, so decoding must throw
  // instead of returning an empty sound.
  std::vector<uint8_t> junk(200, 0x55);
  EXPECT_THROW(decodeOgg(junk), std::runtime_error);
}

}  // namespace
}  // namespace sfx
