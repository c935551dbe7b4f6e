// The embedded sounds, decoded by the platform, held to their format, length,
// level and the shape of their ends, and each mixed alone as it is decoded.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "assets/EmbeddedFixture.h"
#include "platform/Ref.h"
#include "platform/assets/EmbeddedResources.h"
#include "platform/media/Mixer.h"
#include "platform/media/Sound.h"
#include "platform/media/VorbisDecoder.h"
#include "platform/utils/ByteArray.h"

using platform::make;
using platform::media::PcmData;

namespace {

// Checks a table of sounds against a list of rules, both held as data. For a row, decode gathers
// the declared rate and the samples, and failures runs the rules whose predicate accepts the row,
// returning the broken ones in a map keyed by rule text. One test wants that map empty for the
// table's rows; the other damages copies of two decoded sounds and looks for the matching key.
// Those keys are built from the rules' own words, so rewording a rule means changing the damaged
// cases that name it.
struct SoundEntry {
  const char* resource;
  double seconds;  // design length
  // In dB relative to full scale, so the targets are negative: -6 stands for a peak near 16,423 of
  // 32,768.
  double peakDb;   // authored peak
  // Picks the rules for the ending: a looping sound needs an exact length and a smooth seam,
  // another must end quietly.
  bool loops;
};

// BrokenCopiesFail takes Walk and Coin from here by position, 10 and 4, so a row added or removed
// above them calls for new indexes there.
const SoundEntry kSounds[] = {
    {"__ASSET__:sound_control_Sound_Boom", 0.6, -1, false},
    {"__ASSET__:sound_control_Sound_Title", 12.5, -2, false},
    {"__ASSET__:sound_control_Sound_Boom_Lock", 2.0, -1, false},
    {"__ASSET__:sound_control_Sound_Boom_Lvl", 0.9, -2, false},
    {"__ASSET__:sound_control_Sound_Coin", 0.896, -5, false},
    {"__ASSET__:sound_control_Sound_Fail", 0.7, -4, false},
    {"__ASSET__:sound_control_Sound_Lvl", 0.75, -3, false},
    {"__ASSET__:sound_control_Sound_Medal", 0.9, -3, false},
    {"__ASSET__:sound_control_Sound_Prestige", 2.4, -2, false},
    {"__ASSET__:sound_control_Sound_Trophy", 1.5, -2, false},
    {"__ASSET__:sound_control_Sound_Walk", 1.0, -9, true},
    {"__ASSET__:sound_control_Sound_Ambience", 153.628, -4, true},
    {"__ASSET__:sound___ASSET__assets_sounds_beep_ogg", 0.15, -6, false},
    {"__ASSET__:sound___ASSET__assets_sounds_vorn_ogg", 2.5, -2, false},
};

// A std::string, so that comparing it with a table entry compares the text and not two addresses.
const std::string kWalk = "__ASSET__:sound_control_Sound_Walk";

// The sample rate the stream declares in its identification header; the
// decoder converts other rates, so its output cannot tell. 0 when unreadable.
long declaredRate(std::span<const std::byte> b) {
  // Reads past the end give 0, so a truncated stream fails the checks below instead of reading
  // outside the span.
  auto u = [&](size_t i) { return i < b.size() ? std::to_integer<uint32_t>(b[i]) : 0u; };
  if (u(0) != 'O' || u(1) != 'g' || u(2) != 'g' || u(3) != 'S') return 0;
  size_t p = 27 + u(26);  // page header, then its segment table
  if (u(p) != 1 || u(p + 1) != 'v' || u(p + 6) != 's') return 0;
  // The rate is little-endian and follows the packet type and name (7 bytes), the version (4) and
  // the channel count (1). Bytes 44 AC 00 00 in hex give 0x44 + 0xAC00 = 44,100.
  return static_cast<long>(u(p + 12) | u(p + 13) << 8 | u(p + 14) << 16 | u(p + 15) << 24);
}

struct Decoded {
  long rate = 0;
  PcmData pcm;  // empty when the platform could not decode it
};

Decoded decode(const SoundEntry& e) {
  Decoded d;
  d.rate = declaredRate(platform::assets::EmbeddedResources::get(e.resource));
  auto bytes = platform::utils::ByteArray::fromResource(e.resource);
  auto sound = make<platform::media::Sound>();
  sound->loadCompressedDataFromByteArray(bytes, bytes->get_length());
  // With no pcm the samples stay empty, which the first rule reports as "does not decode".
  if (sound->pcm()) d.pcm = *sound->pcm();
  // A long sound holds no samples: it plays those of its whole decoding.
  if (d.pcm.streamed()) {
    std::span<const std::byte> b = platform::assets::EmbeddedResources::get(e.resource);
    std::string error;
    d.pcm = PcmData{};
    // The error text is not read; a failed decoding is judged only by what d.pcm then holds.
    platform::media::VorbisDecoder::decode(reinterpret_cast<const uint8_t*>(b.data()), b.size(), d.pcm, error,
                                           platform::media::VorbisDecoder::MAX_BYTES,
                                           platform::media::VorbisDecoder::MAX_BYTES);
  }
  return d;
}

// Half of full scale, 16,384, gives about -6.02. Zero gives minus infinity, so the rules test for
// a zero peak themselves.
double dbfs(double magnitude) { return 20.0 * std::log10(magnitude / 32768.0); }

// Samples are widened before abs so that -32,768 yields 32,768. An empty range yields 0, which the
// tail rules accept as silence.
int32_t peakOf(const std::vector<int16_t>& s, size_t from = 0) {
  int32_t peak = 0;
  for (size_t i = from; i < s.size(); ++i) peak = std::max(peak, std::abs(int32_t{s[i]}));
  return peak;
}

// The samples of the last `ms` milliseconds.
size_t tailStart(const std::vector<int16_t>& s, double ms) {
  // Rounded up so that a part of a sample counts: 5 ms is 220.5 samples, hence 221, and 50 ms is
  // exactly 2,205.
  size_t n = static_cast<size_t>(std::ceil(ms * PcmData::RATE / 1000.0));
  return s.size() > n ? s.size() - n : 0;
}

// The predicate alone decides where a rule applies; the two texts only label it. An empty string
// from check means the rule holds, anything else says what was found.
struct SoundRule {
  const char* applies;  // which sounds, as the table names them
  const char* rule;
  std::function<bool(const SoundEntry&)> when;
  std::function<std::string(const SoundEntry&, const Decoded&)> check;
};

// Built once, on the first call. The rules run independently, so one that needs samples must cope
// with a sound that did not decode.
const std::vector<SoundRule>& soundRules() {
  static const std::vector<SoundRule> rules = {
      {"every sound", "decodes; mono; 44,100 Hz", [](const SoundEntry&) { return true; },
       [](const SoundEntry&, const Decoded& d) -> std::string {
         if (d.pcm.samples.empty()) return "does not decode";
         if (d.pcm.channels != 1) return std::to_string(d.pcm.channels) + " channels";
         if (d.rate != PcmData::RATE) return "declares " + std::to_string(d.rate) + " Hz";
         return "";
       }},
      {"every sound", "length within 15 % of its design length", [](const SoundEntry&) { return true; },
       [](const SoundEntry& e, const Decoded& d) -> std::string {
         double seconds = double(d.pcm.frames()) / PcmData::RATE;
         // The tolerance scales with the length: Coin, at 0.896 s, may last from about 0.762 to
         // 1.030 s.
         return std::abs(seconds - e.seconds) <= 0.15 * e.seconds ? "" : std::to_string(seconds) + " s";
       }},
      {"every sound", "peak within 1 dB of its target and below 0 dBFS", [](const SoundEntry&) { return true; },
       [](const SoundEntry& e, const Decoded& d) -> std::string {
         int32_t peak = peakOf(d.pcm.samples);
         // A clipped sample decodes to the largest value.
         if (peak >= 32767) return "clipped";
         // For Coin's target of -5 dB this accepts peaks from about 16,423 to 20,675.
         if (peak == 0 || std::abs(dbfs(peak) - e.peakDb) > 1.0) return "peak " + std::to_string(dbfs(peak)) + " dBFS";
         return "";
       }},
      {"every sound", "mean below 0.001 in magnitude", [](const SoundEntry&) { return true; },
       [](const SoundEntry&, const Decoded& d) -> std::string {
         if (d.pcm.samples.empty()) return "no samples";
         double sum = 0;
         for (int16_t v : d.pcm.samples) sum += v;
         double mean = sum / double(d.pcm.samples.size()) / 32768.0;
         // In sample steps the limit is 32.768, so a constant offset of 32 passes and one of 33
         // fails.
         return std::abs(mean) < 0.001 ? "" : "mean " + std::to_string(mean);
       }},
      {"every sound", "mixed alone at full volume, exactly its samples", [](const SoundEntry&) { return true; },
       [](const SoundEntry&, const Decoded& d) -> std::string {
         // The mixer's limiter leaves a sound that stays clear of full scale untouched.
         platform::media::Mixer mixer;
         mixer.start(std::make_shared<PcmData>(d.pcm), 0, 0, 1, 0);
         const int64_t frames = d.pcm.frames(), block = 4096;
         // The mixer's output is stereo; a mono sound must appear alike on both sides, so right
         // then points at the same sample as left.
         const int right = d.pcm.channels == 2 ? 1 : 0;
         std::vector<float> out(2 * block);
         for (int64_t at = 0; at < frames; at += block) {
           mixer.mix(out.data(), block);
           // The last block is usually partial, and only frames the sound has are compared. Walk's
           // 44,100 frames take ten full blocks and 3,140 frames of an eleventh.
           for (int64_t f = at; f < std::min(at + block, frames); ++f) {
             const size_t i = static_cast<size_t>(f * d.pcm.channels), o = static_cast<size_t>(2 * (f - at));
             // Exact equality is sound here: a 16-bit value divided by 32,768, a power of two,
             // fits a float without rounding.
             if (out[o] != static_cast<float>(d.pcm.samples[i] / 32768.0) ||
                 out[o + 1] != static_cast<float>(d.pcm.samples[i + right] / 32768.0))
               return "differs at frame " + std::to_string(f);
           }
         }
         return "";
       }},
      {"Walk, Ambience", "exact sample count", [](const SoundEntry& e) { return e.loops; },
       [](const SoundEntry& e, const Decoded& d) -> std::string {
         // Rounded because the product need not be whole: Ambience gives 6,774,994.8, hence
         // 6,774,995 frames.
         int64_t want = std::llround(e.seconds * PcmData::RATE);
         return d.pcm.frames() == want ? "" : std::to_string(d.pcm.frames()) + " samples";
       }},
      {"Walk, Ambience", "the jump across the seam within the 99.9th percentile of first differences",
       [](const SoundEntry& e) { return e.loops; },
       [](const SoundEntry&, const Decoded& d) -> std::string {
         const auto& s = d.pcm.samples;
         // Below two samples there is no difference to rank, and diffs.size() - 1 would wrap
         // around.
         if (s.size() < 2) return "too short";
         std::vector<int32_t> diffs;
         for (size_t i = 1; i < s.size(); ++i) diffs.push_back(std::abs(int32_t{s[i]} - s[i - 1]));
         auto nth = diffs.begin() + static_cast<std::ptrdiff_t>(0.999 * double(diffs.size() - 1));
         // Puts in place only the value a full sort would leave at that position. Walk has 44,099
         // differences, so the position is 44,053.
         std::nth_element(diffs.begin(), nth, diffs.end());
         int32_t seam = std::abs(int32_t{s.front()} - s.back());
         return seam <= *nth ? "" : "seam " + std::to_string(seam) + " over " + std::to_string(*nth);
       }},
      {"Walk", "the last 50 ms silent (below -80 dBFS)", [](const SoundEntry& e) { return e.resource == kWalk; },
       [](const SoundEntry&, const Decoded& d) -> std::string {
         // Below -80 dBFS means a peak of at most 3, since 32,768 / 10,000 is about 3.28.
         int32_t peak = peakOf(d.pcm.samples, tailStart(d.pcm.samples, 50));
         return peak == 0 || dbfs(peak) < -80 ? "" : "tail peak " + std::to_string(peak);
       }},
      {"other sounds", "the last 5 ms below -60 dBFS", [](const SoundEntry& e) { return !e.loops; },
       [](const SoundEntry&, const Decoded& d) -> std::string {
         int32_t peak = peakOf(d.pcm.samples, tailStart(d.pcm.samples, 5));
         // Here the largest peak that passes is 32, as 32,768 / 1,000 is about 32.8.
         return peak == 0 || dbfs(peak) < -60 ? "" : "tail peak " + std::to_string(peak);
       }},
  };
  return rules;
}

// The rules that fail for one sound, each with what was found.
std::map<std::string, std::string> failures(const SoundEntry& e, const Decoded& d) {
  std::map<std::string, std::string> out;
  for (const SoundRule& r : soundRules())
    if (r.when(e)) {
      std::string found = r.check(e, d);
      // Two rules with the same pair of texts would overwrite one another here, so the pairs must
      // stay distinct.
      if (!found.empty()) out[std::string(r.applies) + " -- " + r.rule] = found;
    }
  return out;
}

class SoundContentTest : public EmbeddedFixture {};

TEST_F(SoundContentTest, EverySoundMeetsItsRules) {
  for (const SoundEntry& e : kSounds)
    for (const auto& [rule, found] : failures(e, decode(e)))
      ADD_FAILURE() << e.resource << ": " << rule << ": " << found;
}

// Copies damaged the way a bad regeneration would must fail the matching rule.
TEST_F(SoundContentTest, BrokenCopiesFail) {
  const SoundEntry& walk = kSounds[10];
  const SoundEntry& coin = kSounds[4];
  ASSERT_EQ(walk.resource, kWalk);
  const Decoded walkData = decode(walk), coinData = decode(coin);
  // The originals must pass first; otherwise a failure seen below might not come from the damage.
  ASSERT_TRUE(failures(walk, walkData).empty());
  ASSERT_TRUE(failures(coin, coinData).empty());

  // The damage is sized to reach its rule. Sample 100 from the end lies within the 221 of the 5 ms
  // tail, and 400 is about -38 dBFS. Halving lowers the peak by some 6 dB against a tolerance of
  // 1. A sample of 32,000 is short of the clipping test but close enough to full scale for the
  // limiter to act.
  struct Case {
    const SoundEntry* entry;
    const Decoded* data;
    std::function<void(Decoded&)> damage;
    std::string rule;
  } cases[] = {
      {&walk, &walkData, [](Decoded& d) { d.pcm.samples.back() = 3000; },
       "Walk, Ambience -- the jump across the seam within the 99.9th percentile of first differences"},
      {&walk, &walkData, [](Decoded& d) { d.pcm.samples.pop_back(); }, "Walk, Ambience -- exact sample count"},
      {&coin, &coinData, [](Decoded& d) { d.pcm.samples[d.pcm.samples.size() - 100] = 400; },
       "other sounds -- the last 5 ms below -60 dBFS"},
      {&coin, &coinData, [](Decoded& d) { for (auto& v : d.pcm.samples) v = static_cast<int16_t>(v / 2); },
       "every sound -- peak within 1 dB of its target and below 0 dBFS"},
      {&coin, &coinData, [](Decoded& d) { d.rate = 22050; }, "every sound -- decodes; mono; 44,100 Hz"},
      {&coin, &coinData, [](Decoded& d) { d.pcm.samples[1000] = 32000; },
       "every sound -- mixed alone at full volume, exactly its samples"},
  };
  for (const Case& c : cases) {
    // A copy, so that the next case starts from undamaged data.
    Decoded broken = *c.data;
    c.damage(broken);
    // Asks only that the named rule is among the failures. Others may join it: 3,000 in Walk's
    // last sample also breaks its silent tail.
    EXPECT_TRUE(failures(*c.entry, broken).count(c.rule)) << c.entry->resource << ": no failure of " << c.rule;
  }
}

}  // namespace
