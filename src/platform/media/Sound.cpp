#include "platform/media/Sound.h"

#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/media/MediaState.h"
#include "platform/media/VorbisDecoder.h"
#include "platform/utils/ByteArray.h"
#include "platform/utils/URLRequest.h"
#include "runtime/Entry.h"

namespace platform::media {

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
  if (pcm_) {
    id3_->songName = pcm_->title;
    id3_->artist = pcm_->artist;
    MediaState::get().id3Pending.push_back(self<Sound>());
  }
}

void Sound::decode(const uint8_t* bytes, size_t size) {
  MediaState& st = MediaState::get();
  // Samples nobody uses any more are gone, and their entries go with them.
  std::erase_if(st.decoded, [](const MediaState::CacheEntry& e) { return e.pcm.expired(); });
  uint32_t crc = static_cast<uint32_t>(crc32(0L, bytes, static_cast<uInt>(size)));
  for (size_t i = 0; i < st.decoded.size(); ++i) {
    if (st.decoded[i].crc != crc) continue;
    PcmRef shared = st.decoded[i].pcm.lock();
    if (shared && shared->source.size() == size && std::memcmp(shared->source.data(), bytes, size) == 0) {
      pcm_ = shared;
      return;
    }
  }
  auto data = std::make_shared<PcmData>();
  std::string error;
  if (!VorbisDecoder::decode(bytes, size, *data, error)) {
    runtime::trace("Sound: cannot decode the sound data: " + error);
    return;
  }
  data->source.assign(bytes, bytes + size);
  pcm_ = data;
  st.decoded.push_back({crc, pcm_});
}

Ref<SoundChannel> Sound::play(double startTime, int32_t loops, const std::optional<SoundTransform>& transform,
                              const Ref<SoundChannel>& reuse) {
  if (!pcm_) return nullptr;
  SoundTransform t = transform.value_or(SoundTransform());
  double frame = std::floor(startTime * 44.1 + 0.5);
  // Any start past the data ends at once; cap before converting, as a huge
  // double does not fit an Int64.
  int64_t frames = pcm_->frames();
  int64_t start = !(frame > 0) ? 0 : frame >= static_cast<double>(frames) ? frames : static_cast<int64_t>(frame);
  MediaState& st = MediaState::get();
  Mixer::ChannelId id = st.mixer->start(pcm_, start, loops, t.volume, t.pan);
  if (id == 0) return nullptr;
  // Anyone else holding the channel would see it come back to life.
  const bool reusable = reuse && reuse.use_count() == 1 && reuse->over() && reuse->madeBy() == this;
  Ref<SoundChannel> channel = reusable ? reuse : make<SoundChannel>(id, get_length(), t, this);
  if (reusable) channel->restart(id, get_length(), t);
  st.playing.push_back(channel);
  return channel;
}

double Sound::get_length() const {
  return pcm_ ? static_cast<double>(pcm_->frames()) * 1000.0 / PcmData::RATE : 0;
}

}  // namespace platform::media
