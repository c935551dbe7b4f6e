/*
 * Turns an entry of the sound table into finished float samples and measures such samples. The
 * recipe supplies the raw mix; synthesise then filters it, shapes its edges and scales it, in that
 * order, so the final level takes in what the earlier steps did to the peak. measure and
 * bandShares only read samples and assume the rate kRate. Lookups hand out views and pointers into
 * one static table, so callers own nothing.
 */
#include "Sound.h"

#include <algorithm>
#include <cmath>

#include "Recipes.h"
#include "Svf.h"

namespace sfx {

namespace {

constexpr SoundSpec kSounds[] = {
    {"Boom", "boom.ogg", "__ASSET__:sound_control_Sound_Boom", 0.6, false, -1, -10, 0.4f, recipe::Boom},
    {"Title", "title.ogg", "__ASSET__:sound_control_Sound_Title", 12.5, false, -2, -16, 0.4f, recipe::Title},
    {"Boom_Lock", "boom_lock.ogg", "__ASSET__:sound_control_Sound_Boom_Lock", 2.0, false, -1, -9, 0.4f,
     recipe::Boom_Lock},
    {"Boom_Lvl", "boom_lvl.ogg", "__ASSET__:sound_control_Sound_Boom_Lvl", 0.9, false, -2, -12, 0.4f,
     recipe::Boom_Lvl},
    {"Coin", "coin.ogg", "__ASSET__:sound_control_Sound_Coin", 0.896, false, -5, -17, 0.4f, recipe::Coin},
    {"Fail", "fail.ogg", "__ASSET__:sound_control_Sound_Fail", 0.7, false, -4, -14, 0.4f, recipe::Fail},
    {"Lvl", "lvl.ogg", "__ASSET__:sound_control_Sound_Lvl", 0.75, false, -3, -15, 0.4f, recipe::Lvl},
    {"Medal", "medal.ogg", "__ASSET__:sound_control_Sound_Medal", 0.9, false, -3, -16, 0.4f, recipe::Medal},
    {"Prestige", "prestige.ogg", "__ASSET__:sound_control_Sound_Prestige", 2.4, false, -2, -14, 0.4f,
     recipe::Prestige},
    {"Trophy", "trophy.ogg", "__ASSET__:sound_control_Sound_Trophy", 1.5, false, -2, -14, 0.4f, recipe::Trophy},
    {"Walk", "walk.ogg", "__ASSET__:sound_control_Sound_Walk", 1.0, true, -9, -24, 0.4f, recipe::Walk},
    {"Ambience", "ambience.ogg", "__ASSET__:sound_control_Sound_Ambience", recipe::kAmbienceSeconds, true, -4, -18,
     0.2f, recipe::Ambience},
    {"beep", "beep.ogg", "__ASSET__:sound___ASSET__assets_sounds_beep_ogg", 0.15, false, -6, -12, 0.4f,
     recipe::beep},
    {"vorn", "vorn.ogg", "__ASSET__:sound___ASSET__assets_sounds_vorn_ogg", 2.5, false, -2, -15, 0.4f,
     recipe::vorn},
};

// Filters in place with one filter whose state carries from sample to sample.
void highPass(Buffer& x, bool loops) {
  Svf hp(20.0, 0.7071067811865476);
  if (loops) {
    // The first pass only settles the filter on the loop's own end.
    for (std::size_t i = 0; i < x.size(); ++i) hp.high(x[i]);
  }
  // Reads the still unfiltered input, which is why the settling pass must throw its output away.
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = hp.high(x[i]);
}

}  // namespace

std::span<const SoundSpec> sounds() { return kSounds; }

// Matches the exact name, case included, and gives null when there is none.
const SoundSpec* findSound(const std::string& name) {
  for (const SoundSpec& s : kSounds)
    if (name == s.name) return &s;
  return nullptr;
}

std::vector<float> synthesise(const SoundSpec& spec) {
  Buffer x = spec.recipe();
  // Must precede the filter, whose settling pass needs the final loop end. A longer mix is cut, a
  // shorter one padded with silence; one-shots keep their recipe's length.
  if (spec.loops) x.resize(static_cast<std::size_t>(samplesOf(spec.seconds)), 0.0);
  highPass(x, spec.loops);

  std::size_t in = static_cast<std::size_t>(samplesOf(0.001));
  // Multiplies the first sample by 0, loops included, so playback starts without a click.
  for (std::size_t i = 0; i < in && i < x.size(); ++i) x[i] *= static_cast<double>(i) / in;
  if (!spec.loops) {
    std::size_t out = static_cast<std::size_t>(samplesOf(0.005));
    if (out > x.size()) out = x.size();
    // Counts back from the last sample, so the ramp falls towards the end. The clamp above keeps
    // the index from wrapping on very short buffers.
    for (std::size_t i = 0; i < out; ++i) x[x.size() - 1 - i] *= smoothRamp(static_cast<double>(i) / out);
  }

  double peak = 0;
  for (double v : x) peak = std::max(peak, std::abs(v));
  // A silent mix gets scale 0 rather than a division by zero.
  double scale = peak > 0 ? dbToGain(spec.peakDb) / peak : 0.0;
  std::vector<float> result(x.size());
  for (std::size_t i = 0; i < x.size(); ++i) result[i] = static_cast<float>(x[i] * scale);
  return result;
}

Stats measure(std::span<const float> s) {
  Stats st;
  st.samples = s.size();
  if (s.empty()) return st;
  double peak = 0, sum = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    double v = s[i];
    // The strict comparison keeps the earliest of equal peaks.
    if (std::abs(v) > peak) {
      peak = std::abs(v);
      st.peakAt = static_cast<double>(i) / kRate;
    }
    sum += v;
  }
  st.mean = sum / static_cast<double>(s.size());
  // A sound shorter than 0.3 s is measured as one window of its whole length.
  std::size_t w = std::min(s.size(), static_cast<std::size_t>(samplesOf(0.3)));
  double acc = 0, best = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    acc += static_cast<double>(s[i]) * s[i];
    if (i >= w) acc -= static_cast<double>(s[i - w]) * s[i - w];
    // Only full windows count: with w = 3, i = 2 completes the one starting at 0, and i = 3 drops
    // s[0] and starts at 1.
    if (i + 1 >= w && acc > best) {
      best = acc;
      st.rmsAt = static_cast<double>(i + 1 - w) / kRate;
    }
  }
  auto db = [](double v) { return v > 0 ? 20.0 * std::log10(v) : -999.0; };
  st.peakDb = db(peak);
  st.rmsDb = db(std::sqrt(std::max(best, 0.0) / static_cast<double>(w)));
  return st;
}

// Splits the energy at 150, 1000 and 4000 Hz and gives each band in dB relative to the unfiltered
// total. Every stage needs its own filter, since each keeps state.
std::array<double, 4> bandShares(std::span<const float> s) {
  // Fourth-order splits from two cascaded filters at each edge.
  Svf lo1(150.0, 0.7071), lo2(150.0, 0.7071), m1(150.0, 0.7071), m2(150.0, 0.7071), m3(1000.0, 0.7071),
      m4(1000.0, 0.7071), h1(1000.0, 0.7071), h2(1000.0, 0.7071), h3(4000.0, 0.7071), h4(4000.0, 0.7071),
      t1(4000.0, 0.7071), t2(4000.0, 0.7071);
  std::array<double, 4> e{}, out{};
  double total = 0;
  for (float f : s) {
    double x = f;
    total += x * x;
    double b0 = lo2.low(lo1.low(x));
    double b1 = m4.low(m3.low(m2.high(m1.high(x))));
    double b2 = h4.low(h3.low(h2.high(h1.high(x))));
    double b3 = t2.high(t1.high(x));
    e[0] += b0 * b0;
    e[1] += b1 * b1;
    e[2] += b2 * b2;
    e[3] += b3 * b3;
  }
  // Energies take a factor of 10, not 20: a tenth of the total reads -10 dB. Empty or silent input
  // gives -999 throughout.
  for (std::size_t i = 0; i < 4; ++i) out[i] = total > 0 && e[i] > 0 ? 10.0 * std::log10(e[i] / total) : -999.0;
  return out;
}

}  // namespace sfx
