#include "platform/media/Mixer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/media/VorbisStream.h"

namespace platform::media {

namespace {
double clampOr0(double v, double lo, double hi) {
  if (!std::isfinite(v)) return 0;
  return v < lo ? lo : v > hi ? hi : v;
}

const int16_t SILENCE[2] = {0, 0};

// The limiter's knee: a mix whose samples all stay within it is left exactly
// as summed (every sound of the game alone stays below it at full volume).
constexpr double KNEE = 0.9;
// The limiter's gain comes back towards 1 by this factor of what it lacks
// each frame: a time constant of 50 ms.
const double RELEASE = std::exp(-1.0 / (0.050 * PcmData::RATE));
// Closer to 1 than this, the gain is 1 again (rounding alone would stop
// short of it).
constexpr double RECOVERED = 1e-6;
}  // namespace

// The frames decoded last: read on from the end of the window, or from a
// seek to any other frame (a loop's start). A decoder that fails plays
// silence to the channel's end.
struct Mixer::Stream {
  static constexpr long WINDOW = 2048;

  VorbisStream reader;
  int channels = 1;
  int64_t first = 0;  // the frame at window[0]
  long count = 0;
  bool failed = false;
  // Where the reader says why it failed; never read. Room for any of its
  // reasons is made on the main thread, so a failure in mix() allocates nothing.
  std::string error;
  int16_t window[WINDOW * 2] = {};

  const int16_t* at(int64_t frame) {
    if (frame >= first && frame < first + count) return window + (frame - first) * channels;
    if (failed) return SILENCE;
    if (frame != first + count && !reader.seek(frame)) {
      failed = true;
      return SILENCE;
    }
    first = frame;
    count = reader.read(window, WINDOW, error);
    if (count <= 0) {
      count = 0;
      failed = true;
      return SILENCE;
    }
    return window;
  }
};

void Mixer::StreamFree::operator()(Stream* stream) const { delete stream; }

Mixer::Mixer() = default;
Mixer::~Mixer() = default;

Mixer::StreamPtr Mixer::openStream(const PcmData& pcm, int64_t frame) {
  if (!pcm.streamed()) return nullptr;
  StreamPtr stream(new Stream());
  stream->error.reserve(64);
  if (!stream->reader.open(pcm.source, stream->error) || stream->reader.channels() != pcm.channels)
    stream->failed = true;
  stream->channels = pcm.channels;
  stream->at(frame);  // the first block's frames, decoded here rather than on the audio thread
  return stream;
}

void Mixer::gains(double volume, double pan, double& left, double& right) {
  double v = clampOr0(volume, 0, 1);
  double p = clampOr0(pan, -1, 1);
  left = v * (1 - p < 1 ? 1 - p : 1);
  right = v * (1 + p < 1 ? 1 + p : 1);
}

Mixer::Slot* Mixer::find(ChannelId id) {
  if (id == 0) return nullptr;
  for (auto& s : slots_)
    if (s.id == id) return &s;
  return nullptr;
}

const Mixer::Slot* Mixer::find(ChannelId id) const { return const_cast<Mixer*>(this)->find(id); }

Mixer::Slot* Mixer::freeSlot() {
  for (auto& s : slots_)
    if (s.id == 0) {
      // The audio thread appends to ended_ without allocating: room for every slot.
      if (ended_.capacity() < ended_.size() + MAX_CHANNELS + 1) ended_.reserve(ended_.size() + 2 * MAX_CHANNELS + 1);
      return &s;
    }
  return nullptr;
}

Mixer::ChannelId Mixer::reserve(int64_t startFrame, int32_t loops, double volume, double pan) {
  StreamPtr retired;  // freed once unlocked
  std::lock_guard<std::mutex> lock(mutex_);
  Slot* free = freeSlot();
  if (!free) return 0;
  retired = std::move(retired_[static_cast<size_t>(free - slots_.data())]);
  *free = Slot{};
  free->id = nextId_++;
  free->startFrame = free->cursor = startFrame < 0 ? 0 : startFrame;
  free->loopsLeft = loops < 0 ? 0 : loops;
  gains(volume, pan, free->targetL, free->targetR);
  free->gainL = free->targetL;
  free->gainR = free->targetR;
  return free->id;
}

void Mixer::attach(ChannelId id, const PcmRef& pcm) {
  int64_t startFrame = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    Slot* s = find(id);
    if (!s || s->pcm) return;
    startFrame = s->startFrame;
  }
  // Only this thread starts and stops channels, so the slot waits unchanged meanwhile.
  StreamPtr stream = pcm && startFrame < pcm->frames() ? openStream(*pcm, startFrame) : nullptr;
  std::lock_guard<std::mutex> lock(mutex_);
  Slot* s = find(id);
  if (!s || s->pcm) return;
  if (!pcm || s->startFrame >= pcm->frames()) {
    ended_.push_back(id);
    *s = Slot{};
    return;
  }
  s->pcm = pcm;
  s->stream = std::move(stream);
}

Mixer::ChannelId Mixer::start(const PcmRef& pcm, int64_t startFrame, int32_t loops, double volume, double pan) {
  if (!pcm) return 0;
  if (startFrame < 0) startFrame = 0;
  StreamPtr stream = startFrame < pcm->frames() ? openStream(*pcm, startFrame) : nullptr;
  StreamPtr retired;  // freed once unlocked
  std::lock_guard<std::mutex> lock(mutex_);
  Slot* free = freeSlot();
  if (!free) return 0;
  ChannelId id = nextId_++;
  if (startFrame >= pcm->frames()) {
    ended_.push_back(id);
    return id;
  }
  retired = std::move(retired_[static_cast<size_t>(free - slots_.data())]);
  free->id = id;
  free->pcm = pcm;
  free->stream = std::move(stream);
  free->startFrame = startFrame;
  free->cursor = startFrame;
  free->loopsLeft = loops < 0 ? 0 : loops;
  gains(volume, pan, free->targetL, free->targetR);
  free->gainL = free->targetL;
  free->gainR = free->targetR;
  free->peakL = free->peakR = 0;
  return id;
}

void Mixer::stop(ChannelId id) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Slot* s = find(id)) *s = Slot{};
  for (size_t i = 0; i < ended_.size(); ++i)
    if (ended_[i] == id) {
      ended_.erase(ended_.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
}

void Mixer::setTransform(ChannelId id, double volume, double pan) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Slot* s = find(id)) gains(volume, pan, s->targetL, s->targetR);
}

Mixer::Status Mixer::status(ChannelId id) const {
  std::lock_guard<std::mutex> lock(mutex_);
  Status st;
  if (const Slot* s = find(id)) {
    st.playing = true;
    st.frame = s->cursor;
    st.leftPeak = s->peakL;
    st.rightPeak = s->peakR;
  }
  return st;
}

void Mixer::takeEnded(std::vector<ChannelId>& out) {
  std::array<StreamPtr, MAX_CHANNELS> retired;  // freed once unlocked
  std::lock_guard<std::mutex> lock(mutex_);
  for (size_t i = 0; i < ended_.size(); ++i) out.push_back(ended_[i]);
  ended_.clear();
  retired.swap(retired_);
}

int32_t Mixer::playingCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  int32_t n = 0;
  for (const auto& s : slots_)
    if (s.id != 0) ++n;
  return n;
}

void Mixer::reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& s : slots_) s = Slot{};
  for (auto& r : retired_) r.reset();
  ended_.clear();
  limiterGain_ = 1;
}

void Mixer::limit(float* out, size_t frames) {
  for (size_t i = 0; i < frames; ++i) {
    if (limiterGain_ < 1) {
      limiterGain_ = 1 - (1 - limiterGain_) * RELEASE;
      if (limiterGain_ > 1 - RECOVERED) limiterGain_ = 1;
    }
    const double peak = std::max(std::fabs(out[2 * i]), std::fabs(out[2 * i + 1]));
    if (peak > KNEE) {
      // Past the knee the loudest side is taken to KNEE + (1 - KNEE) * u / (1 + u),
      // u its excess in units of the headroom: rising with it, below 1 for any
      // sum of the channels, and as steep as the sum at the knee.
      const double u = (peak - KNEE) / (1 - KNEE);
      const double gain = (KNEE + (1 - KNEE) * u / (1 + u)) / peak;
      if (gain < limiterGain_) limiterGain_ = gain;
    }
    if (limiterGain_ < 1) {
      out[2 * i] = static_cast<float>(out[2 * i] * limiterGain_);
      out[2 * i + 1] = static_cast<float>(out[2 * i + 1] * limiterGain_);
    }
  }
}

void Mixer::mix(float* out, size_t frames) {
  for (size_t i = 0; i < 2 * frames; ++i) out[i] = 0;
  std::lock_guard<std::mutex> lock(mutex_);
  if (frames == 0) return;
  const double n = static_cast<double>(frames);
  for (size_t slot = 0; slot < slots_.size(); ++slot) {
    Slot& s = slots_[slot];
    if (s.id == 0 || !s.pcm) continue;  // free, or waiting for its data
    const PcmData& pcm = *s.pcm;
    const int64_t length = pcm.frames();
    const int ch = pcm.channels;
    const int16_t* data = pcm.samples.data();
    Stream* stream = s.stream.get();
    const double fromL = s.gainL, fromR = s.gainR;
    const double dl = s.targetL - fromL, dr = s.targetR - fromR;
    double peakL = 0, peakR = 0;
    bool ended = false;
    for (size_t i = 0; i < frames; ++i) {
      if (s.cursor >= length) {
        if (s.loopsLeft > 0) {
          --s.loopsLeft;
          s.cursor = s.startFrame;
        } else {
          ended = true;
          break;
        }
      }
      double t = static_cast<double>(i + 1) / n;
      double gl = fromL + dl * t, gr = fromR + dr * t;
      const int16_t* f = stream ? stream->at(s.cursor) : data + s.cursor * ch;
      double l = f[0] / 32768.0;
      double r = ch == 2 ? f[1] / 32768.0 : l;
      double ol = l * gl, orr = r * gr;
      out[2 * i] += static_cast<float>(ol);
      out[2 * i + 1] += static_cast<float>(orr);
      if (std::fabs(ol) > peakL) peakL = std::fabs(ol);
      if (std::fabs(orr) > peakR) peakR = std::fabs(orr);
      ++s.cursor;
    }
    if (!ended && s.cursor >= length) {
      if (s.loopsLeft > 0) {
        --s.loopsLeft;
        s.cursor = s.startFrame;
      } else {
        ended = true;
      }
    }
    if (ended) {
      ended_.push_back(s.id);
      retired_[slot] = std::move(s.stream);
      s = Slot{};
      continue;
    }
    s.gainL = s.targetL;
    s.gainR = s.targetR;
    s.peakL = peakL > 1 ? 1 : peakL;
    s.peakR = peakR > 1 ? 1 : peakR;
  }
  limit(out, frames);
}

}  // namespace platform::media
