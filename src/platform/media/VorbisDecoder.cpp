#include "platform/media/VorbisDecoder.h"

#include <algorithm>
#include <string>

#include "platform/media/VorbisStream.h"

namespace platform::media {

namespace {

std::string tooLong(size_t maxBytes) {
  const size_t mib = size_t(1) << 20;
  return "more than " + (maxBytes % mib == 0 ? std::to_string(maxBytes / mib) + " MiB" : std::to_string(maxBytes) + " bytes") +
         " of samples";
}

}  // namespace

std::vector<int16_t> VorbisDecoder::resample(const std::vector<int16_t>& in, int channels, long rate) {
  int64_t frames = static_cast<int64_t>(in.size()) / channels;
  if (frames == 0) return {};
  int64_t outFrames = (frames * PcmData::RATE + rate - 1) / rate;
  std::vector<int16_t> out(static_cast<size_t>(outFrames * channels));
  double step = static_cast<double>(rate) / PcmData::RATE;
  for (int64_t i = 0; i < outFrames; ++i) {
    double pos = static_cast<double>(i) * step;
    int64_t i0 = static_cast<int64_t>(pos);
    if (i0 >= frames) i0 = frames - 1;
    int64_t i1 = i0 + 1 < frames ? i0 + 1 : i0;
    double t = pos - static_cast<double>(i0);
    for (int c = 0; c < channels; ++c) {
      double a = in[static_cast<size_t>(i0 * channels + c)];
      double b = in[static_cast<size_t>(i1 * channels + c)];
      double v = a + (b - a) * t;
      out[static_cast<size_t>(i * channels + c)] = static_cast<int16_t>(v < 0 ? v - 0.5 : v + 0.5);
    }
  }
  return out;
}

bool VorbisDecoder::decode(const uint8_t* bytes, size_t size, PcmData& out, std::string& error, size_t maxBytes,
                          size_t streamAbove) {
  VorbisStream stream;
  if (!stream.open(bytes, size, error)) return false;
  const long rate = stream.rate();
  if (rate < MIN_RATE || rate > MAX_RATE) {
    error = "a rate of " + std::to_string(rate) + " Hz is outside 8000 to 192000 Hz";
    return false;
  }
  const int keep = stream.channels();
  // The most frames the cap allows after conversion, and so before it.
  const int64_t maxFrames = static_cast<int64_t>(maxBytes / (sizeof(int16_t) * static_cast<size_t>(keep)));
  const int64_t maxSourceFrames = rate >= PcmData::RATE ? maxFrames : maxFrames * rate / PcmData::RATE;
  out.channels = keep;
  out.title = stream.comment("TITLE");
  out.artist = stream.comment("ARTIST");

  // The length the stream declares: over the cap it is refused unread, and
  // within it the samples get their room at once. A stream may lie about it,
  // so the room never grows past the cap either.
  const size_t maxSamples = static_cast<size_t>(maxSourceFrames) * static_cast<size_t>(keep);
  const int64_t declared = stream.declaredFrames();
  if (declared > maxSourceFrames) {
    error = tooLong(maxBytes);
    return false;
  }
  // A long sound at the mixer's rate is read again as it plays: it is only
  // measured here, through the same checks.
  const bool streamed = rate == PcmData::RATE && declared > 0 &&
                        static_cast<uint64_t>(declared) * keep * sizeof(int16_t) > streamAbove;
  std::vector<int16_t> pcm;
  if (declared > 0 && !streamed) pcm.reserve(static_cast<size_t>(declared) * static_cast<size_t>(keep));
  std::vector<int16_t> chunk(4096 * static_cast<size_t>(keep));
  size_t total = 0;  // samples
  for (;;) {
    long n = stream.read(chunk.data(), 4096, error);
    if (n < 0) return false;
    if (n == 0) break;
    const size_t count = static_cast<size_t>(n) * static_cast<size_t>(keep);
    if (total + count > maxSamples) {
      error = tooLong(maxBytes);
      return false;
    }
    total += count;
    if (streamed) continue;
    if (total > pcm.capacity()) pcm.reserve(std::min(maxSamples, std::max(total, pcm.capacity() * 2)));
    pcm.insert(pcm.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(count));
  }
  // Checked before converting, so that a refusal never makes the converted copy.
  const int64_t frames = static_cast<int64_t>(total) / keep;
  if ((frames * PcmData::RATE + rate - 1) / rate > maxFrames) {
    error = tooLong(maxBytes);
    return false;
  }
  if (streamed) {
    out.streamFrames = frames;
    return true;
  }
  out.samples = rate == PcmData::RATE ? std::move(pcm) : resample(pcm, keep, rate);
  return true;
}

}  // namespace platform::media
