#pragma once
// Sound data that can be played on channels, decoded once.
//
// On the desktop the bytes are decoded by a worker after load (SoundDecoder),
// so start-up does not wait for them. A sound played before its data is ready
// gets its channel at once, silent and in place, and starts playing in the
// first frame its data is ready; channels asked for meanwhile, of any sound,
// wait behind it, so sounds start in the order they were asked for. Reading
// the length or the data waits for the decoding.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Ref.h"
#include "platform/events/EventDispatcher.h"
#include "platform/media/ID3Info.h"
#include "platform/media/PcmData.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundTransform.h"

namespace platform::utils {
class ByteArray;
struct URLRequest;
}  // namespace platform::utils

namespace platform::media {

struct DecodeJob;

class Sound : public events::EventDispatcher {
 public:
  void init();
  void init(const utils::URLRequest& stream, bool forcePlayAsMusic = false);

  // Decodes the first `length` bytes (all when longer) as Ogg Vorbis. On
  // failure the sound stays empty and a log line says why.
  void loadCompressedDataFromByteArray(const Ref<utils::ByteArray>& bytes, uint32_t length,
                                       bool forcePlayAsMusic = false);
  // Reads a local file (a plain path or a "file:" URL); nothing else is fetched.
  void load(const utils::URLRequest& request);
  // Decodes an embedded resource, read where it lies in the program image;
  // raises "Resource not found: <name>" as the store does.
  void loadResource(const std::string& name);

  // A new channel, or null when there is no data or every channel is in use.
  // `reuse`, a channel this sound made that is over and held by the caller
  // alone, is started again in place of a new one; its listeners stay.
  Ref<SoundChannel> play(double startTime = 0, int32_t loops = 0,
                         const std::optional<SoundTransform>& transform = std::nullopt,
                         const Ref<SoundChannel>& reuse = nullptr);
  double get_length() const;
  const Ref<ID3Info>& get_id3() const { return id3_; }
  void close() {}

  // The samples (null for none), waiting for the decoding.
  const PcmRef& pcm() const;

  // Internal: whether the decoding is over, without waiting.
  bool settled() const;

 private:
  // Bytes in the program image are kept by reference, others copied.
  void decode(const uint8_t* bytes, size_t size, bool inImage = false);
  void waitForData() const;
  Ref<SoundChannel> playLater(double startTime, int32_t loops, const SoundTransform& transform,
                              const Ref<SoundChannel>& reuse);

  // Taken from the job once it is done.
  mutable PcmRef pcm_;
  mutable std::shared_ptr<DecodeJob> job_;
  Ref<ID3Info> id3_;
};

}  // namespace platform::media
