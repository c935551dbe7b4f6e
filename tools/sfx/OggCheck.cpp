/*
 * Decodes an Ogg Vorbis stream held in memory and holds the result against a sound's
 * specification. decodeOgg lets libvorbisfile pull bytes from a Reader through callbacks and
 * collects format, serial, comments and samples in a Decoded. checkSound measures that and gathers
 * a line of text for each broken rule instead of stopping at the first. Unreadable data throws,
 * while a broken rule is only reported.
 */
#include "OggCheck.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "Crc32.h"

namespace sfx {

namespace {

// A view that owns nothing, so the bytes must outlive the decoding. pos stays between 0 and
// bytes.size(), which keeps the subtraction in readFn from wrapping.
struct Reader {
  std::span<const uint8_t> bytes;
  std::size_t pos = 0;
};

// Follows fread: it returns whole items, not bytes, and 0 at the end of the data.
size_t readFn(void* dst, size_t size, size_t count, void* src) {
  auto* r = static_cast<Reader*>(src);
  std::size_t want = size * count;
  std::size_t n = std::min(want, r->bytes.size() - r->pos);
  std::memcpy(dst, r->bytes.data() + r->pos, n);
  r->pos += n;
  return size == 0 ? 0 : n / size;
}

// Refuses a target outside the data and leaves pos alone. The end itself is allowed, as
// libvorbisfile seeks there to learn the length: with 100 bytes, 100 is accepted and 101 is not.
int seekFn(void* src, ogg_int64_t offset, int whence) {
  auto* r = static_cast<Reader*>(src);
  ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(r->pos)
                                                                 : static_cast<ogg_int64_t>(r->bytes.size());
  ogg_int64_t to = base + offset;
  if (to < 0 || to > static_cast<ogg_int64_t>(r->bytes.size())) return -1;
  r->pos = static_cast<std::size_t>(to);
  return 0;
}

long tellFn(void* src) { return static_cast<long>(static_cast<Reader*>(src)->pos); }

// Full scale 1.0 is 0 dB and 0.001 is -60 dB. Silence has no finite logarithm, so -999 stands for
// it and passes any "quieter than" test.
double dbOf(double v) { return v > 0 ? 20.0 * std::log10(v) : -999.0; }

double peakOf(std::span<const float> s) {
  double p = 0;
  for (float v : s) p = std::max(p, static_cast<double>(std::fabs(v)));
  return p;
}

// Formats that use one value ignore the second, which printf permits. Text beyond 159 characters
// is cut off.
std::string fmt(const char* f, double a, double b = 0) {
  char buf[160];
  std::snprintf(buf, sizeof buf, f, a, b);
  return buf;
}

}  // namespace

Decoded decodeOgg(std::span<const uint8_t> bytes) {
  Reader reader{bytes};
  // No close callback is given, because the Reader is a local variable with nothing to release.
  ov_callbacks cb{readFn, seekFn, nullptr, tellFn};
  OggVorbis_File vf;
  if (ov_open_callbacks(&reader, &vf, nullptr, 0, cb) != 0) throw std::runtime_error("not an Ogg Vorbis stream");
  Decoded d;
  vorbis_info* vi = ov_info(&vf, -1);
  d.channels = vi->channels;
  d.rate = vi->rate;
  d.serial = static_cast<uint32_t>(ov_serialnumber(&vf, -1));
  vorbis_comment* vc = ov_comment(&vf, -1);
  for (int i = 0; i < vc->comments; ++i) d.comments.emplace_back(vc->user_comments[i], static_cast<std::size_t>(vc->comment_lengths[i]));
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    // Returns samples per channel, 0 at the end and a negative number on an error. Float output is
    // not clipped, so peaks above 1.0 reach checkSound.
    long n = ov_read_float(&vf, &pcm, 4096, &section);
    if (n == 0) break;
    if (n < 0) {
      ov_clear(&vf);
      throw std::runtime_error("corrupt Vorbis data");
    }
    // Copied at once, because the buffer belongs to libvorbisfile and is reused. Only the first
    // channel is kept; checkSound reports a count other than one.
    d.samples.insert(d.samples.end(), pcm[0], pcm[0] + n);
  }
  ov_clear(&vf);
  return d;
}

CheckResult checkSound(const SoundSpec& spec, const Decoded& d, std::span<const float> synthesised) {
  CheckResult result;
  std::vector<std::string>& fails = result.fails;
  if (d.channels != 1) fails.push_back(fmt("%g channels, not 1", d.channels));
  if (d.rate != kRate) fails.push_back(fmt("rate %g Hz, not 44100", static_cast<double>(d.rate)));
  if (d.serial != crc32(spec.resource)) fails.push_back("stream serial is not the CRC-32 of the resource name");
  if (d.comments.size() != 1 || d.comments[0] != std::string("TITLE=") + spec.name)
    fails.push_back("comments are not the one TITLE=" + std::string(spec.name));

  const std::vector<float>& s = d.samples;
  double n = static_cast<double>(s.size());
  double designed = spec.seconds * kRate;
  // A loop must have its exact length, a one-shot may be 15 % off. For 2 s that means 88200
  // samples against 74970 to 101430.
  if (spec.loops) {
    if (n != static_cast<double>(samplesOf(spec.seconds))) fails.push_back(fmt("loop is %g samples, not %g", n, designed));
  } else if (n < 0.85 * designed || n > 1.15 * designed) {
    fails.push_back(fmt("length %g s is more than 15 %% off %g s", n / kRate, spec.seconds));
  }
  // Leaves before the divisions by n and the use of the first and last sample.
  if (s.empty()) {
    fails.push_back("no samples");
    return result;
  }

  double peak = dbOf(peakOf(s));
  if (std::fabs(peak - spec.peakDb) > 1.0) fails.push_back(fmt("peak %.2f dBFS, target %.2f", peak, spec.peakDb));
  if (peak >= 0.0) fails.push_back(fmt("peak %.2f dBFS clips", peak));
  double sum = 0;
  for (float v : s) sum += v;
  if (std::fabs(sum / n) >= 0.001) fails.push_back(fmt("mean %.5f", sum / n));

  if (spec.loops) {
    std::vector<float> diffs(s.size() - 1);
    for (std::size_t i = 1; i < s.size(); ++i) diffs[i - 1] = std::fabs(s[i] - s[i - 1]);
    // A 2 s loop has 88199 steps, so k is 88109 and only 89 steps rank above it.
    std::size_t k = static_cast<std::size_t>(0.999 * static_cast<double>(diffs.size() - 1));
    // Puts the k-th smallest step in its place without a full sort. It reorders diffs, whose order
    // no longer matters.
    std::nth_element(diffs.begin(), diffs.begin() + static_cast<std::ptrdiff_t>(k), diffs.end());
    double seam = std::fabs(s.front() - s.back());
    result.seam = seam;
    result.seamLimit = diffs[k];
    if (seam > diffs[k]) fails.push_back(fmt("jump %.5f across the seam, 99.9th percentile step %.5f", seam, diffs[k]));
    if (std::string(spec.name) == "Walk") {
      double tail = dbOf(peakOf(std::span(s).last(static_cast<std::size_t>(samplesOf(0.05)))));
      result.tailDb = tail;
      if (tail > -80.0) fails.push_back(fmt("last 50 ms reach %.1f dBFS, not silent", tail));
    }
  } else {
    // The minimum keeps last() within a sound shorter than 5 ms.
    double tail = dbOf(peakOf(std::span(s).last(std::min(s.size(), static_cast<std::size_t>(samplesOf(0.005))))));
    result.tailDb = tail;
    if (tail >= -60.0) fails.push_back(fmt("last 5 ms reach %.1f dBFS", tail));
  }

  // Vorbis is lossy, so levels may differ by 1 dB, but the sample count must match exactly.
  if (!synthesised.empty()) {
    Stats a = measure(s), b = measure(synthesised);
    if (a.samples != b.samples) fails.push_back(fmt("decodes to %g samples, synthesised %g", n, static_cast<double>(b.samples)));
    if (std::fabs(a.peakDb - b.peakDb) > 1.0) fails.push_back(fmt("decoded peak %.2f, synthesised %.2f", a.peakDb, b.peakDb));
    if (std::fabs(a.rmsDb - b.rmsDb) > 1.0) fails.push_back(fmt("decoded RMS %.2f, synthesised %.2f", a.rmsDb, b.rmsDb));
  }
  return result;
}

}  // namespace sfx
