/*
 * Turns encoded bytes into shared samples and starts channels on them. The loaders end in
 * decode(), which takes cached samples, joins a job already under way or submits a new one.
 * settled() takes over a finished job's result without blocking, while waitForData() blocks for
 * it. play() goes straight to the mixer when the data is ready and nothing is queued; otherwise
 * playLater() reserves a mixer slot and queues the channel in MediaState.
 */
#include "platform/media/Sound.h"

#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <span>

#include "platform/assets/EmbeddedResources.h"
#include "platform/media/MediaState.h"
#include "platform/media/SoundDecoder.h"
#include "platform/media/SoundEvents.h"
#include "platform/media/VorbisDecoder.h"
#include "platform/utils/ByteArray.h"
#include "platform/utils/URLRequest.h"
#include "runtime/Entry.h"

namespace platform::media {

// Must run before load(), which writes the tags through id3_.
void Sound::init() { id3_ = make<ID3Info>(); }

void Sound::init(const utils::URLRequest& stream, bool /*forcePlayAsMusic: sounds and music are one here*/) {
  init();
  load(stream);
}

void Sound::loadCompressedDataFromByteArray(const Ref<utils::ByteArray>& bytes, uint32_t length, bool) {
  if (!bytes) {
    runtime::trace("Sound: no bytes to decode");
    return;
  }
  size_t size = bytes->data.size() < length ? bytes->data.size() : length;
  decode(bytes->data.data(), size);
}

void Sound::load(const utils::URLRequest& request) {
  std::string path = request.url;
  if (path.rfind("file://", 0) == 0)
    path = path.substr(7);
  else if (path.rfind("file:", 0) == 0)
    path = path.substr(5);
  else if (path.find("://") != std::string::npos) {
    runtime::trace("Sound: only local files can be loaded: " + request.url);
    return;
  }
  Ref<utils::ByteArray> bytes;
  try {
    bytes = utils::ByteArray::readFile(path);
  } catch (const std::exception& e) {
    runtime::trace(std::string("Sound: cannot read ") + path + ": " + e.what());
    return;
  }
  decode(bytes->data.data(), bytes->data.size());
  waitForData();  // the tags are known at once
  if (pcm_) {
    id3_->songName = pcm_->title;
    id3_->artist = pcm_->artist;
    MediaState::get().id3Pending.push_back(self<Sound>());
  }
}

void Sound::loadResource(const std::string& name) {
  std::span<const std::byte> bytes = assets::EmbeddedResources::get(name);
  decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), true);
}

void Sound::decode(const uint8_t* bytes, size_t size, bool inImage) {
  MediaState& st = MediaState::get();
  // Dropping the earlier result first lets its cache entry expire below, unless something else
  // still holds the samples or the job.
  pcm_ = nullptr;
  job_ = nullptr;
  // Samples and jobs nobody uses any more are gone, and their entries go with them.
  std::erase_if(st.decoded, [](const MediaState::CacheEntry& e) { return e.pcm.expired() && e.job.expired(); });
  uint32_t crc = static_cast<uint32_t>(crc32(0L, bytes, static_cast<uInt>(size)));
  auto same = [&](const EncodedBytes& source) { return source && source.sameAs(bytes, size); };
  for (size_t i = 0; i < st.decoded.size(); ++i) {
    // The CRC only narrows the search; a match counts once the bytes compare equal too.
    if (st.decoded[i].crc != crc) continue;
    if (PcmRef shared = st.decoded[i].pcm.lock(); shared && same(shared->source)) {
      pcm_ = shared;
      return;
    }
    if (DecodeJobRef job = st.decoded[i].job.lock(); job && same(job->bytes)) {
      job_ = job;
      // The joined job may have finished already, in which case its samples are taken now.
      settled();
      return;
    }
  }
  EncodedBytes source = inImage ? EncodedBytes::inImage(bytes, size) : EncodedBytes::copyOf(bytes, size);
  job_ = st.decoder.submit(std::move(source), crc);
  // Added before settled() runs, because settled() finds the entry by its job and stores the
  // samples there.
  st.decoded.push_back({crc, {}, job_});
  settled();
}

// True means only that no decoding is pending: pcm_ is still null after a failure or when nothing
// was loaded.
bool Sound::settled() const {
  if (!job_) return true;
  MediaState& st = MediaState::get();
  if (!st.decoder.done(*job_)) return false;
  pcm_ = job_->pcm;
  if (!pcm_) runtime::trace("Sound: cannot decode the sound data: " + job_->error);
  // Later sounds of the same bytes share the samples once the job is gone.
  for (size_t i = 0; i < st.decoded.size(); ++i)
    if (st.decoded[i].job.lock() == job_) st.decoded[i].pcm = pcm_;
  // Cleared after a failure too, so this sound traces it once and later calls return at once.
  job_ = nullptr;
  return true;
}

void Sound::waitForData() const {
  if (!job_) return;
  MediaState::get().decoder.finish(job_);
  settled();
}

const PcmRef& Sound::pcm() const {
  waitForData();
  return pcm_;
}

Ref<SoundChannel> Sound::play(double startTime, int32_t loops, const std::optional<SoundTransform>& transform,
                              const Ref<SoundChannel>& reuse) {
  MediaState& st = MediaState::get();
  SoundTransform t = transform.value_or(SoundTransform());
  if (!settled() || !st.waiting.empty()) return playLater(startTime, loops, t, reuse);
  if (!pcm_) return nullptr;
  // Milliseconds to the nearest frame: 1 ms is 44.1 frames and gives 44.
  double frame = std::floor(startTime * 44.1 + 0.5);
  // Any start past the data ends at once; cap before converting, as a huge
  // double does not fit an Int64.
  int64_t frames = pcm_->frames();
  // The negated test sends NaN as well as negative starts to 0. A start capped to the length still
  // gets an id from the mixer, which lists it as ended straight away.
  int64_t start = !(frame > 0) ? 0 : frame >= static_cast<double>(frames) ? frames : static_cast<int64_t>(frame);
  Mixer::ChannelId id = st.mixer->start(pcm_, start, loops, t.volume, t.pan);
  // Tested before `reuse` is touched, so a full mixer leaves the old channel as it was.
  if (id == 0) return nullptr;
  // Anyone else holding the channel would see it come back to life.
  const bool reusable = reuse && reuse.use_count() == 1 && reuse->over() && reuse->madeBy() == this;
  Ref<SoundChannel> channel = reusable ? reuse : make<SoundChannel>(id, get_length(), t, this);
  if (reusable) channel->restart(id, get_length(), t);
  // This reference also keeps use_count() above 1, so the channel cannot be reused while it is in
  // the list.
  st.playing.push_back(channel);
  return channel;
}

Ref<SoundChannel> Sound::playLater(double startTime, int32_t loops, const SoundTransform& t,
                                   const Ref<SoundChannel>& reuse) {
  // Known to hold nothing: nothing to wait for.
  if (!job_ && !pcm_) return nullptr;
  MediaState& st = MediaState::get();
  const double frame = std::floor(startTime * 44.1 + 0.5);
  // The data's end is not known yet: the start is capped when the data comes.
  constexpr double far = 4.0e18;
  // The cap of 4.0e18 fits an Int64, whose limit is about 9.2e18, so the conversion is well
  // defined.
  const int64_t start = !(frame > 0) ? 0 : frame >= far ? static_cast<int64_t>(far) : static_cast<int64_t>(frame);
  Mixer::ChannelId id = st.mixer->reserve(start, loops, t.volume, t.pan);
  if (id == 0) return nullptr;
  const bool reusable = reuse && reuse.use_count() == 1 && reuse->over() && reuse->madeBy() == this;
  // The length is given as 0 because get_length() would block until the decoding is over.
  Ref<SoundChannel> channel = reusable ? reuse : make<SoundChannel>(id, 0.0, t, this);
  if (reusable) channel->restart(id, 0, t);
  st.playing.push_back(channel);
  // Holding the sound as well keeps it and its job alive if the caller lets go of both.
  st.waiting.push_back({channel, self<Sound>()});
  // There is no job when the samples are ready and the channel queues only to keep its turn.
  if (job_) st.decoder.hurry(job_);
  startWaitingSounds();
  return channel;
}

double Sound::get_length() const {
  waitForData();
  // For example, 66150 frames give 1500 ms.
  return pcm_ ? static_cast<double>(pcm_->frames()) * 1000.0 / PcmData::RATE : 0;
}

}  // namespace platform::media
