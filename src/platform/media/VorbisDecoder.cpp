#include "platform/media/VorbisDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace platform::media {

namespace {

struct Source {
  const uint8_t* bytes;
  size_t size;
  size_t at;
};

size_t readCb(void* ptr, size_t size, size_t count, void* user) {
  auto* s = static_cast<Source*>(user);
  if (size == 0) return 0;
  size_t want = size * count;
  size_t left = s->size - s->at;
  size_t n = want < left ? want : left;
  n -= n % size;
  if (n == 0) return 0;
  std::memcpy(ptr, s->bytes + s->at, n);
  s->at += n;
  return n / size;
}

int seekCb(void* user, ogg_int64_t offset, int whence) {
  auto* s = static_cast<Source*>(user);
  ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(s->at)
                                                                  : static_cast<ogg_int64_t>(s->size);
  ogg_int64_t to = base + offset;
  if (to < 0 || to > static_cast<ogg_int64_t>(s->size)) return -1;
  s->at = static_cast<size_t>(to);
  return 0;
}

std::string tooLong(size_t maxBytes) {
  const size_t mib = size_t(1) << 20;
  return "more than " + (maxBytes % mib == 0 ? std::to_string(maxBytes / mib) + " MiB" : std::to_string(maxBytes) + " bytes") +
         " of samples";
}

long tellCb(void* user) { return static_cast<long>(static_cast<Source*>(user)->at); }

std::string comment(vorbis_comment* vc, const char* tag) {
  if (!vc) return {};
  const char* v = vorbis_comment_query(vc, tag, 0);
  return v ? std::string(v) : std::string();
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

bool VorbisDecoder::decode(const uint8_t* bytes, size_t size, PcmData& out, std::string& error, size_t maxBytes) {
  if (!bytes || size == 0) {
    error = "not an Ogg Vorbis stream";
    return false;
  }
  Source src{bytes, size, 0};
  OggVorbis_File vf;
  ov_callbacks cb{readCb, seekCb, nullptr, tellCb};
  if (ov_open_callbacks(&src, &vf, nullptr, 0, cb) != 0) {
    error = "not an Ogg Vorbis stream";
    return false;
  }
  vorbis_info* info = ov_info(&vf, -1);
  if (!info || info->channels < 1) {
    ov_clear(&vf);
    error = "no audio stream";
    return false;
  }
  if (info->rate < MIN_RATE || info->rate > MAX_RATE) {
    error = "a rate of " + std::to_string(info->rate) + " Hz is outside 8000 to 192000 Hz";
    ov_clear(&vf);
    return false;
  }
  const int sourceChannels = info->channels;
  const long rate = info->rate;
  const int keep = sourceChannels >= 2 ? 2 : 1;
  // The most frames the cap allows after conversion, and so before it.
  const int64_t maxFrames = static_cast<int64_t>(maxBytes / (sizeof(int16_t) * static_cast<size_t>(keep)));
  const int64_t maxSourceFrames = rate >= PcmData::RATE ? maxFrames : maxFrames * rate / PcmData::RATE;
  out.channels = keep;
  out.title = comment(ov_comment(&vf, -1), "TITLE");
  out.artist = comment(ov_comment(&vf, -1), "ARTIST");

  // The length the stream declares: over the cap it is refused unread, and
  // within it the samples get their room at once. A stream may lie about it,
  // so the room never grows past the cap either.
  const size_t maxSamples = static_cast<size_t>(maxSourceFrames) * static_cast<size_t>(keep);
  const ogg_int64_t declared = ov_pcm_total(&vf, -1);
  if (declared > maxSourceFrames) {
    ov_clear(&vf);
    error = tooLong(maxBytes);
    return false;
  }
  std::vector<int16_t> pcm;
  if (declared > 0) pcm.reserve(static_cast<size_t>(declared) * static_cast<size_t>(keep));
  std::vector<char> buffer(4096 * static_cast<size_t>(sourceChannels) * 2);
  int currentSection = -1;
  bool ok = true;
  for (;;) {
    int section = 0;
    long n = ov_read(&vf, buffer.data(), static_cast<int>(buffer.size()), 0, 2, 1, &section);
    if (n == OV_HOLE) continue;
    if (n < 0) {
      error = "damaged stream";
      ok = false;
      break;
    }
    if (n == 0) break;
    if (section != currentSection) {
      vorbis_info* si = ov_info(&vf, section);
      if (currentSection != -1 && (!si || si->channels != sourceChannels || si->rate != rate)) {
        error = "the channel count or rate changes between streams";
        ok = false;
        break;
      }
      currentSection = section;
    }
    size_t frames = static_cast<size_t>(n) / (2 * static_cast<size_t>(sourceChannels));
    const size_t needed = pcm.size() + frames * static_cast<size_t>(keep);
    if (needed > maxSamples) {
      error = tooLong(maxBytes);
      ok = false;
      break;
    }
    if (needed > pcm.capacity()) pcm.reserve(std::min(maxSamples, std::max(needed, pcm.capacity() * 2)));
    const auto* s = reinterpret_cast<const int16_t*>(buffer.data());
    for (size_t f = 0; f < frames; ++f)
      for (int c = 0; c < keep; ++c) pcm.push_back(s[f * static_cast<size_t>(sourceChannels) + static_cast<size_t>(c)]);
  }
  ov_clear(&vf);
  if (!ok) return false;
  // Checked before converting, so that a refusal never makes the converted copy.
  const int64_t frames = static_cast<int64_t>(pcm.size()) / keep;
  if ((frames * PcmData::RATE + rate - 1) / rate > maxFrames) {
    error = tooLong(maxBytes);
    return false;
  }
  out.samples = rate == PcmData::RATE ? std::move(pcm) : resample(pcm, keep, rate);
  return true;
}

}  // namespace platform::media
