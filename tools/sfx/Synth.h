#pragma once
// Shared pieces of the recipes: the sample buffer, tones and the note sequencer.

#include <cstddef>
#include <span>
#include <vector>

#include "Envelope.h"
#include "Math.h"
#include "NoteTable.h"
#include "Oscillator.h"

namespace sfx {

using Buffer = std::vector<double>;

enum class Wave { Sine, Triangle, Pulse12, Pulse25, Pulse50, Saw };

// How one note sounds: a waveform under an attack-decay-sustain-release
// envelope, with optional vibrato that starts after `vibratoDelay`.
struct Tone {
  Wave wave = Wave::Sine;
  double attack = 0.002;
  double t60 = 0.5;       // decay toward the sustain level
  double sustain = 0.0;
  double release = 0.03;
  double vibratoHz = 0;
  double vibratoDepth = 0;  // fraction of the frequency
  double vibratoDelay = 0;
};

// One entry of a note list; `at` and `length` are in the list's own unit
// (beats or seconds), `level` scales the tone.
struct Note {
  double at;
  double length;
  int key;
  double level;
};

inline void addSample(Buffer& out, std::ptrdiff_t i, double v) {
  if (i >= 0 && static_cast<std::size_t>(i) < out.size()) out[static_cast<std::size_t>(i)] += v;
}

// Index wrapped into a buffer that repeats (the loops' tails continue at the start).
inline std::size_t wrapIndex(std::ptrdiff_t i, std::size_t size) {
  std::ptrdiff_t n = static_cast<std::ptrdiff_t>(size);
  i %= n;
  if (i < 0) i += n;
  return static_cast<std::size_t>(i);
}

inline double waveSample(Oscillator& osc, Wave wave) {
  switch (wave) {
    case Wave::Sine: return osc.sine();
    case Wave::Triangle: return osc.triangle();
    case Wave::Pulse12: return osc.pulse(0.125);
    case Wave::Pulse25: return osc.pulse(0.25);
    case Wave::Pulse50: return osc.pulse(0.5);
    case Wave::Saw: return osc.saw();
  }
  return 0;
}

// Adds one note starting at `start` seconds that is held for `hold` seconds
// before its release.
inline void playTone(Buffer& out, const Tone& tone, double start, double hold, double hz, double gain) {
  Adsr env(tone.attack, tone.t60, tone.sustain, hold, tone.release);
  Oscillator osc(hz);
  Oscillator lfo(tone.vibratoHz);
  std::ptrdiff_t first = samplesOf(start);
  int vibratoFrom = samplesOf(tone.vibratoDelay);
  int n = env.length();
  for (int i = 0; i < n; ++i) {
    if (tone.vibratoDepth > 0 && i >= vibratoFrom) osc.set_frequency(hz * (1.0 + tone.vibratoDepth * lfo.sine()));
    addSample(out, first + i, gain * env.next() * waveSample(osc, tone.wave));
  }
}

// Plays a note list; `unit` is the length in seconds of one unit of the list.
inline void sequence(Buffer& out, std::span<const Note> notes, double unit, const Tone& tone, double gain,
                     int transpose = 0, double offset = 0) {
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const Note& n = notes[i];
    playTone(out, tone, offset + n.at * unit, n.length * unit, noteHz(n.key + transpose), gain * n.level);
  }
}

}  // namespace sfx
