#include "Recipes.h"

#include <algorithm>

#include "Crusher.h"
#include "Echo.h"
#include "Svf.h"
#include "Xorshift32.h"

namespace sfx::recipe {

namespace {

Buffer silence(double seconds) { return Buffer(static_cast<std::size_t>(samplesOf(seconds)), 0.0); }

// Raised-cosine fade from full at `from` to nothing at `to`, silence after:
// every sound that ends is heard to end a few ms before its last sample.
void fadeOut(Buffer& b, double from, double to) {
  std::size_t a = static_cast<std::size_t>(samplesOf(from)), z = static_cast<std::size_t>(samplesOf(to));
  for (std::size_t i = a; i < b.size(); ++i)
    b[i] *= i >= z ? 0.0 : 1.0 - smoothRamp(static_cast<double>(i - a) / static_cast<double>(z - a));
}

// Odd-order soft clip: gives a low sine harmonics that small speakers can play.
double warm(double s) { return 1.5 * s - 0.5 * s * s * s; }

// Scales to a peak of `drive` and soft-clips: the bangs get their weight from
// spending more time near their peak.
void saturate(Buffer& b, double drive) {
  double peak = 0;
  for (double v : b) peak = std::max(peak, v < 0 ? -v : v);
  if (peak <= 0) return;
  for (double& v : b) {
    double y = v * drive / peak;
    y = y > 1.0 ? 1.0 : (y < -1.0 ? -1.0 : y);
    v = warm(y);
  }
}

// A sine whose pitch glides down, under an exponential decay.
void thud(Buffer& out, double start, double f0, double f1, double glide, double t60, double gain) {
  Glide pitch(f0, f1, glide);
  ExpEnv env(0.002, t60);
  Oscillator osc;
  std::ptrdiff_t first = samplesOf(start);
  std::ptrdiff_t n = static_cast<std::ptrdiff_t>(out.size()) - first;
  for (std::ptrdiff_t i = 0; i < n; ++i) {
    osc.set_frequency(pitch.next());
    addSample(out, first + i, gain * env.next() * warm(osc.sine()));
  }
}

// A short pure blip (sparkles, clinks and the bell's partials).
void blip(Buffer& out, double start, double hz, double attack, double t60, double gain) {
  ExpEnv env(attack, t60);
  Oscillator osc(hz);
  std::ptrdiff_t first = samplesOf(start);
  std::ptrdiff_t n = std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(out.size()) - first, samplesOf(t60 * 1.5));
  for (std::ptrdiff_t i = 0; i < n; ++i) addSample(out, first + i, gain * env.next() * osc.sine());
}

}  // namespace

// ---------------------------------------------------------------- Boom

Buffer Boom() {
  Buffer out = silence(0.6);
  Xorshift32 rng(0xB0B0B001u);
  thud(out, 0.0, 110.0, 45.0, 0.15, 0.8, 0.9);
  // The noise body, darkening as it dies, so five in a row stay soft.
  Svf lp1, lp2;
  Glide cutoff(1400.0, 160.0, 0.3);
  ExpEnv env(0.002, 0.4);
  for (std::size_t i = 0; i < out.size(); ++i) {
    double c = cutoff.next();
    lp1.set(c, 0.7);
    lp2.set(c, 0.7);
    out[i] += 3.2 * env.next() * lp2.low(lp1.low(rng.white()));
  }
  saturate(out, 1.7);
  fadeOut(out, 0.45, 0.59);
  return out;
}

// ---------------------------------------------------------------- Title

namespace {

// 24 beats; bar n (from 1) starts at beat 4 (n - 1).
constexpr double kTitleBeat = 60.0 / 115.2;
// The last bar's notes are let go here, so they have died away by 12.5 s.
constexpr double kTitleLetGo = 12.38;

constexpr Note kTitleLead[] = {
    // bar 2, A minor
    {4, 1, key::A4, 1}, {5, .5, key::C5, .8}, {5.5, .5, key::E5, .9}, {6, .5, key::D5, .8},
    {6.5, .5, key::C5, .8}, {7, .5, key::D5, .8}, {7.5, .5, key::E5, .9},
    // bar 3, F
    {8, 1, key::F5, 1}, {9, .5, key::E5, .8}, {9.5, .5, key::F5, .85}, {10, 1, key::A5, 1},
    {11, .5, key::G5, .8}, {11.5, .5, key::F5, .8},
    // bar 4, G
    {12, 1, key::G5, 1}, {13, .5, key::D5, .8}, {13.5, .5, key::G5, .85}, {14, 1, key::B5, 1},
    {15, .5, key::A5, .8}, {15.5, .5, key::G5, .8},
    // bar 5, E: the top of the climb
    {16, .5, key::Gs5, .9}, {16.5, .5, key::B5, .9}, {17, 1, key::E6, 1}, {18, .5, key::D6, .85},
    {18.5, .5, key::B5, .85}, {19, .5, key::Gs5, .85}, {19.5, .5, key::B5, .9},
};
constexpr Note kTitleLastNote[] = {{20, 4, key::A5, 1}};

constexpr Note kTitleBass[] = {
    {4, .8, key::A3, 1}, {5, .8, key::E3, .8}, {6, .8, key::A3, 1}, {7, .8, key::E3, .8},
    {8, .8, key::F3, 1}, {9, .8, key::C3, .8}, {10, .8, key::F3, 1}, {11, .8, key::C3, .8},
    {12, .8, key::G3, 1}, {13, .8, key::D3, .8}, {14, .8, key::G3, 1}, {15, .8, key::D3, .8},
    {16, .8, key::E3, 1}, {17, .8, key::B2, .8}, {18, .8, key::E3, 1}, {19, .8, key::Gs3, .8},
};
constexpr Note kTitleLastBass[] = {{20, 4, key::A3, 1}};

// Chords, one a bar; the first bar's is the quiet opening pad.
constexpr Note kTitlePad[] = {
    {0, 4, key::A3, .7}, {0, 4, key::C4, .7}, {0, 4, key::E4, .7},
    {4, 4, key::A3, 1}, {4, 4, key::C4, 1}, {4, 4, key::E4, 1},
    {8, 4, key::F3, 1}, {8, 4, key::A3, 1}, {8, 4, key::C4, 1},
    {12, 4, key::G3, 1}, {12, 4, key::B3, 1}, {12, 4, key::D4, 1},
    {16, 4, key::E3, 1}, {16, 4, key::Gs3, 1}, {16, 4, key::B3, 1},
};
constexpr Note kTitleLastChord[] = {
    {20, 4, key::A3, 1}, {20, 4, key::C4, 1}, {20, 4, key::E4, 1}, {20, 4, key::A4, 1}, {20, 4, key::C5, .7},
};

}  // namespace

Buffer Title() {
  Buffer out = silence(12.5);
  const double beat = kTitleBeat;

  // The opening chord answers at once, softly; the later ones swell in.
  Tone firstPad{Wave::Sine, 0.005, 4.0, 0.7, 0.5};
  sequence(out, std::span(kTitlePad).first(3), beat, firstPad, 0.06);
  Tone pad{Wave::Sine, 0.6, 4.0, 0.8, 0.5};
  sequence(out, std::span(kTitlePad).subspan(3), beat, pad, 0.06);
  Tone lastPad{Wave::Sine, 0.05, 3.2, 0.0, 0.1};
  // The last chord is held until just before the end and has died away by then.
  for (const Note& n : kTitleLastChord)
    playTone(out, lastPad, n.at * beat, kTitleLetGo - n.at * beat, noteHz(n.key), 0.035 * n.level);

  Buffer lead = silence(12.5);
  Tone lead25{Wave::Pulse25, 0.003, 0.6, 0.35, 0.04, 5.5, 0.005, 0.18};
  for (const Note& n : kTitleLead)
    playTone(lead, lead25, n.at * beat, n.length * beat * 0.88, noteHz(n.key), 0.26 * n.level);
  Tone leadLast{Wave::Pulse25, 0.003, 2.6, 0.0, 0.1, 5.0, 0.006, 0.25};
  for (const Note& n : kTitleLastNote)
    playTone(lead, leadLast, n.at * beat, kTitleLetGo - n.at * beat, noteHz(n.key), 0.2 * n.level);
  // A soft dotted-eighth echo gives the lead room without extra voices.
  Echo echo(beat * 0.75, 0.3, 0.4);
  Svf leadTone(5500.0, 0.7);
  for (std::size_t i = 0; i < out.size(); ++i) {
    double dry = leadTone.low(lead[i]);
    out[i] += dry + 0.28 * echo.process(dry);
  }

  Tone bass{Wave::Triangle, 0.004, 0.5, 0.35, 0.05};
  sequence(out, kTitleBass, beat, bass, 0.26);
  Tone bassLast{Wave::Triangle, 0.004, 3.0, 0.0, 0.1};
  for (const Note& n : kTitleLastBass)
    playTone(out, bassLast, n.at * beat, kTitleLetGo - n.at * beat, noteHz(n.key), 0.16 * n.level);

  // Hats on every eighth of bars 2 to 5, the off-beats louder.
  Xorshift32 rng(0x7171E001u);
  Svf hatFilter(7000.0, 0.8);
  Buffer hats = silence(12.5);
  for (int e = 8; e < 40; ++e) {
    ExpEnv env(0.001, 0.05);
    double level = (e % 2 == 1) ? 1.0 : 0.55;
    std::ptrdiff_t first = samplesOf(e * 0.5 * beat);
    for (int i = 0; i < samplesOf(0.06); ++i) addSample(hats, first + i, level * env.next() * rng.white());
  }
  for (std::size_t i = 0; i < out.size(); ++i) out[i] += 0.09 * hatFilter.high(hats[i]);

  fadeOut(out, 11.7, 12.48);
  return out;
}

// ---------------------------------------------------------------- Boom_Lock

Buffer Boom_Lock() {
  Buffer out = silence(2.0);
  Xorshift32 rng(0x10C4B001u);
  // Blast: noise swept down from 4 kHz to 300 Hz.
  Svf sweep1, sweep2;
  Glide cutoff(4000.0, 300.0, 0.9);
  ExpEnv blast(0.001, 1.3);
  for (std::size_t i = 0; i < out.size(); ++i) {
    double c = cutoff.next();
    sweep1.set(c, 0.9);
    sweep2.set(c, 0.6);
    out[i] += 2.0 * blast.next() * sweep2.low(sweep1.low(rng.white()));
  }
  thud(out, 0.0, 95.0, 60.0, 0.06, 0.9, 0.6);
  saturate(out, 4.0);
  // The padlock's ring: three inharmonic partials, the higher dying sooner.
  blip(out, 0.004, 520.0, 0.001, 1.9, 0.2);
  blip(out, 0.004, 1370.0, 0.001, 1.2, 0.14);
  blip(out, 0.004, 2290.0, 0.001, 0.9, 0.1);
  blip(out, 0.004, 523.0, 0.001, 1.9, 0.07);  // a slow beat in the fundamental
  fadeOut(out, 1.8, 1.985);
  return out;
}

// ---------------------------------------------------------------- Boom_Lvl

Buffer Boom_Lvl() {
  Buffer out = silence(0.9);
  Xorshift32 rng(0xB0717001u);
  thud(out, 0.0, 170.0, 60.0, 0.08, 0.6, 0.45);
  Svf popFilter(1300.0, 1.0);
  ExpEnv pop(0.001, 0.07);
  for (std::size_t i = 0; i < static_cast<std::size_t>(samplesOf(0.1)); ++i)
    out[i] += 2.2 * pop.next() * popFilter.band(rng.white());
  saturate(out, 5.0);
  // Sparkle: blips thinning out and fading over the tail.
  for (int k = 0; k < 34; ++k) {
    double u = rng.uniform();
    double at = 0.02 + 0.76 * u * u;
    double hz = 2000.0 + 3000.0 * rng.uniform();
    double gain = 0.3 * (1.0 - at / 0.9) * (0.6 + 0.4 * rng.uniform());
    blip(out, at, hz, 0.001, 0.06 + 0.05 * rng.uniform(), gain);
  }
  fadeOut(out, 0.78, 0.885);
  return out;
}

// ---------------------------------------------------------------- Coin

namespace {
// B5 for 70 ms, then E6 rings to the end, 0.896 s in all.
constexpr double kCoinSeconds = 0.896;
constexpr Note kCoinNotes[] = {{0.0, 0.07, key::B5, 0.75}, {0.07, 0.82, key::E6, 1.0}};
}  // namespace

Buffer Coin() {
  Buffer sq = silence(kCoinSeconds);
  Tone first{Wave::Pulse50, 0.001, 0.5, 0.0, 0.002};
  sequence(sq, std::span(kCoinNotes).first(1), 1.0, first, 1.0);
  // The ring: a quick fall that carries the chime, then a soft long tail.
  const Note& ring = kCoinNotes[1];
  Oscillator osc(noteHz(ring.key));
  ExpEnv fast(0.001, 0.2), slow(0.001, 1.0);
  std::ptrdiff_t at = samplesOf(ring.at);
  for (int i = 0; i < samplesOf(ring.length); ++i)
    addSample(sq, at + i, ring.level * (0.85 * fast.next() + 0.15 * slow.next()) * osc.pulse(0.5));
  Buffer out = silence(kCoinSeconds);
  Svf soften(6000.0, 0.7);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = soften.low(sq[i]);
  fadeOut(out, 0.78, 0.885);
  return out;
}

// ---------------------------------------------------------------- Fail

Buffer Fail() {
  Buffer out = silence(0.7);
  Xorshift32 rng(0xFA11FA11u);
  // The blast, a mid-range burst, and the zap falling from 600 to 80 Hz over
  // 0.3 s (held up long enough not to be rounded away), driven and crushed.
  Svf mid(1600.0, 0.7);
  ExpEnv burst(0.001, 0.3);
  Glide zapPitch(600.0, 80.0, 0.3);
  Adsr zapEnv(0.001, 0.15, 0.15, 0.3, 0.06);
  Oscillator zap;
  for (std::size_t i = 0; i < out.size(); ++i) {
    zap.set_frequency(zapPitch.next());
    out[i] = 1.3 * burst.next() * mid.band(rng.white()) + 0.45 * zapEnv.next() * zap.pulse(0.5);
  }
  saturate(out, 3.0);
  Crusher crush(5, 8.0);
  // The smoky tail comes after the crusher, which would round it away.
  Svf body(500.0, 0.7);
  ExpEnv tail(0.01, 1.3);
  Svf fizz(5000.0, 0.7);
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = fizz.low(crush.process(out[i]) + 2.4 * tail.next() * body.low(rng.white()));
  fadeOut(out, 0.6, 0.69);
  return out;
}

// ---------------------------------------------------------------- Lvl

namespace {
constexpr Note kLvlNotes[] = {
    {0.00, 0.055, key::C6, 0.9}, {0.06, 0.055, key::E6, 0.9}, {0.12, 0.055, key::G6, 0.95}};
constexpr Note kLvlLast[] = {{0.18, 0.42, key::C7, 1.0}};
}  // namespace

Buffer Lvl() {
  Buffer out = silence(0.75);
  Tone triShort{Wave::Triangle, 0.002, 0.2, 0.15, 0.008};
  Tone pulseShort{Wave::Pulse25, 0.002, 0.2, 0.15, 0.008};
  Tone triRing{Wave::Triangle, 0.002, 0.32, 0.0, 0.1, 6.0, 0.004, 0.1};
  Tone pulseRing{Wave::Pulse25, 0.002, 0.25, 0.0, 0.1, 6.0, 0.004, 0.1};
  sequence(out, kLvlNotes, 1.0, triShort, 0.6);
  sequence(out, kLvlNotes, 1.0, pulseShort, 0.25);
  sequence(out, kLvlLast, 1.0, triRing, 0.6);
  sequence(out, kLvlLast, 1.0, pulseRing, 0.25);
  fadeOut(out, 0.62, 0.735);
  return out;
}

// ---------------------------------------------------------------- Medal

Buffer Medal() {
  Buffer out = silence(0.9);
  const double g5 = noteHz(key::G5);
  blip(out, 0.0, g5, 0.0015, 0.8, 0.5);
  blip(out, 0.0, g5 + 1.3, 0.0015, 0.8, 0.15);  // the slow wobble of a real bell
  blip(out, 0.0, 2.76 * g5, 0.0015, 0.45, 0.3);
  blip(out, 0.0, 1.5 * g5, 0.0015, 0.6, 0.17);
  // The strike.
  Xorshift32 rng(0x3ED41001u);
  Svf strike(3500.0, 1.2);
  ExpEnv env(0.001, 0.02);
  for (std::size_t i = 0; i < static_cast<std::size_t>(samplesOf(0.03)); ++i)
    out[i] += 0.25 * env.next() * strike.band(rng.white());
  fadeOut(out, 0.78, 0.885);
  return out;
}

// ---------------------------------------------------------------- Prestige

namespace {
constexpr Note kPrestigeArpeggio[] = {
    {0.000, 0.16, key::C5, 0.75}, {0.075, 0.16, key::E5, 0.78}, {0.150, 0.16, key::G5, 0.81},
    {0.225, 0.16, key::C6, 0.84}, {0.300, 0.16, key::E6, 0.88}, {0.375, 0.16, key::G6, 0.92},
    {0.450, 0.30, key::C7, 1.0},
};
constexpr Note kPrestigeChord[] = {
    {0.5, 1.25, key::C4, 1}, {0.5, 1.25, key::G4, 0.9}, {0.5, 1.25, key::C5, 0.9},
    {0.5, 1.25, key::E5, 0.85}, {0.5, 1.25, key::G5, 0.8},
};
constexpr Note kPrestigeShimmer[] = {
    {0.55, 1.2, key::C7, 1}, {0.55, 1.2, key::E7, 0.8}, {0.55, 1.2, key::G7, 0.6},
};
constexpr Note kPrestigeBass[] = {{0.5, 1.25, key::C3, 1}};
}  // namespace

Buffer Prestige() {
  Buffer out = silence(2.4);
  Tone pluck{Wave::Pulse25, 0.002, 0.5, 0.0, 0.15};
  sequence(out, kPrestigeArpeggio, 1.0, pluck, 0.3);
  Tone pluckTri{Wave::Triangle, 0.002, 0.5, 0.0, 0.15};
  sequence(out, kPrestigeArpeggio, 1.0, pluckTri, 0.25, -12);

  // The swelling chord: two detuned pulses a voice, darkened.
  Buffer chord = silence(2.4);
  Tone swell{Wave::Pulse50, 0.55, 6.0, 1.0, 0.6, 4.5, 0.003, 0.6};
  for (const Note& n : kPrestigeChord) {
    playTone(chord, swell, n.at, n.length, noteHz(n.key) * 1.003, 0.035 * n.level);
    playTone(chord, swell, n.at, n.length, noteHz(n.key) * 0.997, 0.035 * n.level);
  }
  Svf dark(2600.0, 0.7);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] += dark.low(chord[i]);
  Tone bass{Wave::Triangle, 0.4, 6.0, 1.0, 0.6};
  sequence(out, kPrestigeBass, 1.0, bass, 0.2);

  // Shimmer: high sines under a fast tremolo, plus a few twinkles.
  Buffer shimmer = silence(2.4);
  Tone high{Wave::Sine, 0.4, 6.0, 1.0, 0.5};
  sequence(shimmer, kPrestigeShimmer, 1.0, high, 0.05);
  Oscillator tremolo(7.0);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] += shimmer[i] * (0.6 + 0.4 * tremolo.sine());
  Xorshift32 rng(0x9E5716E1u);
  for (int k = 0; k < 18; ++k) {
    double at = 0.55 + 1.3 * rng.uniform();
    // Drawn one by one: the order of arguments is the compiler's choice, and
    // the committed sound was made drawing the gain before the pitch.
    double gain = 0.05 + 0.04 * rng.uniform();
    double hz = 3000.0 + 3000.0 * rng.uniform();
    blip(out, at, hz, 0.002, 0.12, gain);
  }
  fadeOut(out, 2.2, 2.385);
  return out;
}

// ---------------------------------------------------------------- Trophy

namespace {
constexpr Note kTrophyLead[] = {
    {0.00, 0.10, key::G5, 0.85}, {0.12, 0.10, key::C6, 0.9}, {0.24, 0.10, key::E6, 0.95}};
constexpr Note kTrophyHeld[] = {{0.36, 0.8, key::G6, 1.0}};
constexpr Note kTrophyHarmony[] = {{0.36, 0.8, key::C6, 1.0}, {0.36, 0.8, key::E6, 0.8}};
constexpr Note kTrophyBass[] = {
    {0.00, 0.09, key::C3, 1}, {0.12, 0.09, key::C3, 1}, {0.24, 0.09, key::G3, 1}, {0.36, 0.8, key::C3, 1}};
}  // namespace

Buffer Trophy() {
  Buffer out = silence(1.5);
  Tone hit{Wave::Pulse25, 0.003, 0.3, 0.35, 0.012};
  Tone held{Wave::Pulse25, 0.003, 0.9, 0.2, 0.3, 5.5, 0.006, 0.15};
  sequence(out, kTrophyLead, 1.0, hit, 0.3);
  sequence(out, kTrophyHeld, 1.0, held, 0.3);
  Tone pad{Wave::Triangle, 0.02, 1.8, 0.5, 0.3};
  sequence(out, kTrophyHarmony, 1.0, pad, 0.1);
  Tone bassHit{Wave::Triangle, 0.003, 0.3, 0.35, 0.012};
  Tone bassHeld{Wave::Triangle, 0.003, 1.8, 0.5, 0.3};
  sequence(out, std::span(kTrophyBass).first(3), 1.0, bassHit, 0.4);
  sequence(out, std::span(kTrophyBass).last(1), 1.0, bassHeld, 0.3);
  fadeOut(out, 1.3, 1.485);
  return out;
}

// ---------------------------------------------------------------- Walk

Buffer Walk() {
  Buffer out = silence(1.0);
  Xorshift32 rng(0x3A1C3A1Cu);
  for (int step = 0; step < 4; ++step) {
    double at = 0.25 * step;
    double pitch = step % 2 == 0 ? 1.0 : 0.9;  // left and right foot
    std::ptrdiff_t first = samplesOf(at);
    // The tick: 25 ms of band-passed noise.
    // Clipped and filtered again, so the tick is dense rather than spiky.
    Svf tick(1500.0 * pitch, 1.1), tickAgain(1500.0 * pitch, 0.6);
    Adsr tickEnv(0.001, 0.12, 0.5, 0.024, 0.006);
    for (int i = 0; i < tickEnv.length(); ++i) {
      double v = 8.0 * tick.band(rng.white());
      v = v > 1.0 ? 1.0 : (v < -1.0 ? -1.0 : v);
      addSample(out, first + i, tickEnv.next() * tickAgain.band(warm(v)));
    }
    // The scuff of the sole, softer and lower, so a step is more than a click.
    Svf scuff(700.0, 0.7);
    Adsr scuffEnv(0.004, 0.08, 0.0, 0.05, 0.02);
    for (int i = 0; i < scuffEnv.length(); ++i) addSample(out, first + i, 1.0 * scuffEnv.next() * scuff.low(rng.white()));
    // The tiny thump under it.
    Glide thumpPitch(130.0 * pitch, 75.0 * pitch, 0.03);
    Adsr thumpEnv(0.002, 0.1, 0.0, 0.07, 0.02);
    Oscillator thump;
    for (int i = 0; i < thumpEnv.length(); ++i) {
      thump.set_frequency(thumpPitch.next());
      addSample(out, first + i, 0.12 * thumpEnv.next() * thump.sine());
    }
    // The faint clink of gear on every second step.
    if (step % 2 == 1) {
      Adsr clinkEnv(0.001, 0.08, 0.0, 0.09, 0.02);
      Oscillator c1(3150.0), c2(4730.0);
      std::ptrdiff_t c = first + samplesOf(0.01);
      for (int i = 0; i < clinkEnv.length(); ++i) addSample(out, c + i, 0.05 * clinkEnv.next() * (c1.sine() + 0.6 * c2.sine()));
    }
  }
  return out;
}

// ---------------------------------------------------------------- Ambience

namespace {

// The loop's length in samples, and how many times a loop each slow motion
// repeats: whole numbers, so that everything meets itself at the seam, and
// the periods come close to those of a room's slow changes.
constexpr int kLoop = static_cast<int>(kAmbienceSeconds * kRate + 0.5);
constexpr double kLoopSeconds = static_cast<double>(kLoop) / kRate;
constexpr int64_t kSlowCycles = 8;     // 19.2 s
constexpr int64_t kMiddleCycles = 13;  // 11.8 s
constexpr int64_t kQuickCycles = 20;   // 7.7 s
// The hum: 8450 and 8488 cycles a loop are 55.0 and 55.25 Hz, beating every
// 4.04 s; the octave pair beats every 2.0 s.
constexpr int64_t kHumCycles = 8450;
constexpr int64_t kHumBeatCycles = 38;
constexpr int64_t kOctaveBeatCycles = 77;

// Phase of something that repeats `cycles` times a loop: exact integers, so it
// meets itself at the seam.
double loopPhase(std::size_t i, int64_t cycles) {
  return static_cast<double>((static_cast<int64_t>(i) * cycles) % kLoop) / kLoop;
}

}  // namespace

Buffer Ambience() {
  const std::size_t n = static_cast<std::size_t>(kLoop);
  Xorshift32 rng(0xCA7E0001u);
  Buffer noise(n);
  for (std::size_t i = 0; i < n; ++i) noise[i] = rng.white();

  // Wind: noise low-passed at a wandering cutoff, with a faint whistling band,
  // run twice round the loop so the filters continue across the seam.
  Buffer wind(n);
  Svf lp1, lp2, whistle;
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < n; ++i) {
      double c =
          330.0 + 160.0 * sin01(loopPhase(i, kSlowCycles)) + 70.0 * sin01(loopPhase(i, kQuickCycles) + 0.3);
      lp1.set(c, 0.6);
      lp2.set(c, 0.6);
      whistle.set(2.2 * c + 120.0 * sin01(loopPhase(i, kMiddleCycles) + 0.7), 6.0);
      double x = noise[i];
      wind[i] = lp2.low(lp1.low(x)) + 0.035 * whistle.band(x);
    }
  }
  // Slow swells.
  for (std::size_t i = 0; i < n; ++i) {
    double swell = 0.62 + 0.24 * sin01(loopPhase(i, kSlowCycles) - 0.25) +
                   0.1 * sin01(loopPhase(i, kMiddleCycles) + 0.4) + 0.04 * sin01(loopPhase(i, kQuickCycles));
    wind[i] *= swell;
  }

  Buffer out(n);
  for (std::size_t i = 0; i < n; ++i) out[i] = 1.4 * wind[i];

  // Drips at fixed irregular times, each a rising plink, echoed by the room.
  Buffer drips(n, 0.0);
  Xorshift32 dripRng(0xD4195001u);
  double t = 4.0;
  while (t < kLoopSeconds - 4.0) {
    double f0 = 700.0 + 600.0 * dripRng.uniform();
    double level = 0.5 + 0.5 * dripRng.uniform();
    Glide rise(f0, 2.1 * f0, 0.025);
    ExpEnv env(0.001, 0.09);
    Oscillator osc;
    std::ptrdiff_t first = samplesOf(t);
    for (int i = 0; i < samplesOf(0.14); ++i) {
      osc.set_frequency(rise.next());
      drips[wrapIndex(first + i, n)] += level * env.next() * osc.sine();
    }
    // Sometimes a second drop follows soon after.
    t += dripRng.uniform() < 0.25 ? 0.3 + 0.3 * dripRng.uniform() : 2.0 + 4.0 * dripRng.uniform();
  }
  Buffer dripsWet(n);
  Echo room(0.17, 0.45, 0.5);
  Svf distant(2800.0, 0.7);
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t i = 0; i < n; ++i) {
      double d = distant.low(drips[i]);
      dripsWet[i] = d + 0.5 * room.process(d);
    }

  // Torch crackle: sparse clusters of tiny pops.
  Buffer crackle(n, 0.0);
  Xorshift32 popRng(0x70C4C001u);
  double c = 2.5;
  while (c < kLoopSeconds - 3.0) {
    int pops = 2 + static_cast<int>(popRng.uniform() * 6);
    for (int p = 0; p < pops; ++p) {
      double at = c + 0.35 * popRng.uniform();
      double level = 0.3 + 0.7 * popRng.uniform();
      Svf tone(2500.0 + 2500.0 * popRng.uniform(), 1.4);
      ExpEnv env(0.0003, 0.004 + 0.006 * popRng.uniform());
      std::ptrdiff_t first = samplesOf(at);
      for (int i = 0; i < samplesOf(0.015); ++i)
        crackle[wrapIndex(first + i, n)] += level * env.next() * tone.band(popRng.white());
    }
    c += 1.5 + 4.5 * popRng.uniform();
  }

  // The wind lulls where the loop joins, so each play state starts it gently
  // and the first sample is 0.
  // Hum: two sines near 55 Hz beating slowly, a faint octave pair beating
  // twice as fast (it lets small speakers hint at the hum). Each pair is in
  // opposite phase at the join, so the hum goes on through the lull yet is
  // silent at the seam.
  for (std::size_t i = 0; i < n; ++i) {
    double s = static_cast<double>(i) / kRate;
    double lull = s < 3.0 ? smoothRamp(s / 3.0)
                          : (s > kLoopSeconds - 1.5 ? smoothRamp((kLoopSeconds - s) / 1.5) : 1.0);
    double hum = sin01(loopPhase(i, kHumCycles)) - sin01(loopPhase(i, kHumCycles + kHumBeatCycles)) +
                 0.3 * (sin01(loopPhase(i, 2 * kHumCycles)) - sin01(loopPhase(i, 2 * kHumCycles + kOctaveBeatCycles)));
    out[i] = lull * (out[i] + 0.22 * dripsWet[i] + 0.5 * crackle[i]) + 0.02 * hum;
  }
  return out;
}

// ---------------------------------------------------------------- beep

Buffer beep() {
  Buffer out = silence(0.15);
  Oscillator osc(1000.0);
  ExpEnv env(0.005, 2.0);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = env.next() * osc.sine();
  fadeOut(out, 0.06, 0.132);
  return out;
}

// ---------------------------------------------------------------- vorn

namespace {
constexpr Note kVornPlucks[] = {
    {0.041, 2.4, key::C5, 0.8}, {0.184, 2.3, key::E5, 0.85}, {0.334, 2.1, key::G5, 0.9},
    {0.495, 2.0, key::C6, 0.95}, {0.636, 1.8, key::E6, 1.0},
};
constexpr Note kVornChord[] = {
    {0.78, 0.95, key::C4, 1}, {0.78, 0.95, key::G4, 1}, {0.78, 0.95, key::C5, 1}, {0.78, 0.95, key::E5, 1},
    {0.78, 0.95, key::G5, 0.8},
};
}  // namespace

Buffer vorn() {
  Buffer out = silence(2.5);
  // Plucks: a bright saw whose brightness closes quickly, like a string.
  for (const Note& n : kVornPlucks) {
    Oscillator saw(noteHz(n.key)), sub(noteHz(n.key));
    Svf body;
    Glide bright(9000.0, 900.0, 0.3);
    // A bright strike that falls quickly to a softer ring.
    ExpEnv strike(0.001, 0.1), ring(0.001, 0.8);
    std::ptrdiff_t first = samplesOf(n.at);
    std::ptrdiff_t len = static_cast<std::ptrdiff_t>(out.size()) - first;
    for (std::ptrdiff_t i = 0; i < len; ++i) {
      body.set(bright.next(), 0.9);
      double s = body.low(0.7 * saw.saw() + 0.5 * sub.triangle());
      addSample(out, first + i, 0.3 * n.level * (0.8 * strike.next() + 0.2 * ring.next()) * s);
    }
  }
  Tone chord{Wave::Triangle, 0.12, 3.0, 0.7, 0.75};
  sequence(out, kVornChord, 1.0, chord, 0.022);
  Tone chordSine{Wave::Sine, 0.12, 3.0, 0.7, 0.75};
  sequence(out, kVornChord, 1.0, chordSine, 0.018, 12);
  fadeOut(out, 2.2, 2.485);
  return out;
}

}  // namespace sfx::recipe
