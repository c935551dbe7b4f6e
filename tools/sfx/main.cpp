// vorn-sfx: synthesises the sounds of Vorn and Tarro Zedu and writes them as
// Ogg Vorbis files.

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "Crc32.h"
#include "OggCheck.h"
#include "OggWriter.h"
#include "Sha256.h"
#include "Sound.h"
#include "WavWriter.h"

namespace {

constexpr const char* kUsage =
    "usage: vorn-sfx [--out DIR] [--only NAME] [--wav DIR] [--samples-hash] [--stats] [--check DIR]\n"
    "  --out DIR        folder for the .ogg files (default assets/sounds)\n"
    "  --only NAME      only the sound of that name (e.g. Boom_Lock, beep)\n"
    "  --wav DIR        also write 16-bit WAV copies for listening\n"
    "  --samples-hash   print '<file> <sha-256 of the samples as little-endian float32>'\n"
    "  --stats          print sample count, peak and loudest-300-ms RMS\n"
    "  --check DIR      decode DIR's files and check them against the rules\n"
    "The report options write no .ogg file unless --out is also given.\n";

// Creates missing folders and replaces an existing file. A failed open is caught by the check
// after the write, because the stream stays in its failed state.
void writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!f) throw std::runtime_error("cannot write " + path.string());
}

std::vector<uint8_t> readFile(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Hashes the exact bit patterns, low byte first, so the digest does not depend on the host's byte
// order. A change in the last bit of one sample changes it.
std::string samplesHash(const std::vector<float>& samples) {
  std::vector<uint8_t> bytes(samples.size() * 4);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    uint32_t u;
    std::memcpy(&u, &samples[i], 4);
    for (int b = 0; b < 4; ++b) bytes[4 * i + static_cast<std::size_t>(b)] = static_cast<uint8_t>(u >> (8 * b));
  }
  sfx::Sha256 h;
  h.update(bytes);
  return h.hex();
}

}  // namespace

// Reads every option before making a sound, then runs each selected sound through one synthesis
// whose samples feed the hash, the statistics, both writers and the check. The check comes last,
// so with --out and --check on the same folder it reads the files just written. Exit status is 0
// on success, 1 for a failed check or an exception, 2 for a bad command line.
int main(int argc, char** argv) {
  std::string out = "assets/sounds", only, wav, check;
  bool outGiven = false, hash = false, stats = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Moves `i` on to the value it takes, so the loop does not read that value as an option of its
    // own.
    auto value = [&](std::string& dst) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "vorn-sfx: %s needs a value\n%s", a.c_str(), kUsage);
        std::exit(2);
      }
      dst = argv[++i];
    };
    if (a == "--out") {
      value(out);
      outGiven = true;
    } else if (a == "--only") {
      value(only);
    } else if (a == "--wav") {
      value(wav);
    } else if (a == "--check") {
      value(check);
    } else if (a == "--samples-hash") {
      hash = true;
    } else if (a == "--stats") {
      stats = true;
    } else if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else {
      std::fprintf(stderr, "vorn-sfx: unknown option %s\n%s", a.c_str(), kUsage);
      return 2;
    }
  }
  // Without this test an unknown name would match nothing in the loop below and the run would end
  // with status 0.
  if (!only.empty() && sfx::findSound(only) == nullptr) {
    std::fprintf(stderr, "vorn-sfx: no sound named %s\n", only.c_str());
    return 2;
  }
  // With --stats alone this is false, with --stats --out DIR it is true. --wav is not a report
  // option, so on its own it still writes the .ogg files too.
  bool write = outGiven || !(hash || stats || !check.empty());

  int failures = 0;
  try {
    for (const sfx::SoundSpec& spec : sfx::sounds()) {
      if (!only.empty() && only != spec.name) continue;
      std::vector<float> samples = sfx::synthesise(spec);
      if (hash) std::printf("%s %s\n", spec.file, samplesHash(samples).c_str());
      if (stats) {
        sfx::Stats st = sfx::measure(samples);
        std::array<double, 4> bands = sfx::bandShares(samples);
        std::printf(
            "%-10s %8zu samples %7.3f s  peak %6.2f dBFS at %.3f s  rms %6.2f dBFS at %.2f s (design %g)  mean %+.6f  "
            "bands <150 %.1f, <1k %.1f, <4k %.1f, >4k %.1f dB\n",
            spec.name, st.samples, static_cast<double>(st.samples) / sfx::kRate, st.peakDb, st.peakAt, st.rmsDb, st.rmsAt,
            spec.rmsDb, st.mean, bands[0], bands[1], bands[2], bands[3]);
      }
      if (write) {
        sfx::OggSettings settings{spec.quality, sfx::crc32(spec.resource), spec.name};
        writeFile(std::filesystem::path(out) / spec.file, sfx::encodeOgg(samples, settings));
      }
      if (!wav.empty()) {
        std::string name = spec.file;
        // Swaps the last four characters, so each `file` in the table must end in a dot and three
        // letters, as in .ogg.
        name.replace(name.size() - 4, 4, ".wav");
        writeFile(std::filesystem::path(wav) / name, sfx::encodeWav(samples));
      }
      if (!check.empty()) {
        std::filesystem::path path = std::filesystem::path(check) / spec.file;
        std::vector<std::string> fails;
        // A file that cannot be read or decoded becomes a failure of this one sound and the
        // remaining sounds are still checked. The outer handler would end the whole run.
        try {
          sfx::Decoded d = sfx::decodeOgg(readFile(path));
          sfx::CheckResult r = sfx::checkSound(spec, d, samples);
          fails = r.fails;
          if (fails.empty()) {
            // Measures the decoded samples, so these levels include what the lossy coding did,
            // unlike those printed by --stats.
            sfx::Stats st = sfx::measure(d.samples);
            std::printf("ok   %-16s %8zu samples  peak %6.2f  rms %6.2f", spec.file, st.samples, st.peakDb,
                        st.rmsDb);
            // Walk loops but must also fall silent before its seam, so it reports both a tail and
            // a seam step.
            if (!spec.loops || std::string(spec.name) == "Walk") std::printf("  tail %7.1f dBFS", r.tailDb);
            if (spec.loops) std::printf("  seam step %.6f (limit %.6f)", r.seam, r.seamLimit);
            std::printf("\n");
          }
        } catch (const std::exception& e) {
          fails.push_back(e.what());
        }
        for (const std::string& f : fails) std::printf("FAIL %-16s %s\n", spec.file, f.c_str());
        // Counts sounds, not messages: three broken rules in one file add one.
        if (!fails.empty()) ++failures;
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vorn-sfx: %s\n", e.what());
    return 1;
  }
  return failures == 0 ? 0 : 1;
}
