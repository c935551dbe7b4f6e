#pragma once
// The fourteen sounds: where they go, how long and loud they are, and the
// shaping every one of them gets after its recipe.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Synth.h"

namespace sfx {

struct SoundSpec {
  const char* name;      // table name, also the TITLE comment
  const char* file;      // under the output folder
  const char* resource;  // embedded resource name; its CRC-32 is the stream serial
  double seconds;        // designed length (±15 % allowed unless it loops)
  bool loops;            // loops must be exactly `seconds` long
  double peakDb;         // exact peak after shaping
  double rmsDb;          // design RMS of the loudest 300 ms (±3 dB)
  float quality;         // Vorbis VBR quality
  Buffer (*recipe)();
};

std::span<const SoundSpec> sounds();
const SoundSpec* findSound(const std::string& name);

// Runs the recipe and shapes the result: a 20 Hz high-pass (run twice round a
// loop so it continues over the seam), a 1 ms fade-in from exactly 0, for
// sounds that do not loop a 5 ms fade to exactly 0, and scaling to the peak.
std::vector<float> synthesise(const SoundSpec& spec);

struct Stats {
  std::size_t samples = 0;
  double peakDb = 0;
  double peakAt = 0;  // seconds
  double rmsDb = 0;   // loudest 300 ms (or the whole sound when shorter)
  double rmsAt = 0;   // where that window starts, in seconds
  double mean = 0;
};
Stats measure(std::span<const float> samples);

// Share of the sound's energy in four bands (below 150 Hz, 150 Hz to 1 kHz,
// 1 to 4 kHz, above 4 kHz), in dB relative to the whole: for judging balance.
std::array<double, 4> bandShares(std::span<const float> samples);
Stats measure(std::span<const float> samples);

}  // namespace sfx
