#pragma once
// The sound system's share of the platform context (internal): the mixer,
// the channels still playing, sounds with tags to announce, decoded data.

#include <memory>
#include <vector>

#include "platform/Ref.h"
#include "platform/media/Mixer.h"
#include "platform/media/PcmData.h"
#include "platform/media/SoundDecoder.h"

namespace platform::events {
class Event;
}

namespace platform::media {

class Sound;
class SoundChannel;

struct MediaState {
  MediaState();

  // Shared with the audio device, which may outlive a stop of the context by a callback.
  std::shared_ptr<Mixer> mixer = std::make_shared<Mixer>();
  // Held until they end or stop, so a channel nobody keeps still completes.
  std::vector<Ref<SoundChannel>> playing;
  std::vector<Ref<Sound>> id3Pending;

  // Decoded sounds by content, held only while a sound or a channel uses
  // them; a sound still being decoded by its job.
  struct CacheEntry {
    uint32_t crc = 0;
    std::weak_ptr<const PcmData> pcm;
    std::weak_ptr<DecodeJob> job;
  };
  std::vector<CacheEntry> decoded;

  // Channels played before their data was ready, and every channel asked for
  // after them, in the order they were asked for.
  struct Waiting {
    Ref<SoundChannel> channel;
    Ref<Sound> sound;
  };
  std::vector<Waiting> waiting;

  std::vector<Mixer::ChannelId> endedScratch;
  Ref<events::Event> completeEvent;

  // Declared last, so its worker stops before the rest goes.
  SoundDecoder decoder;

  static MediaState& get();
};

}  // namespace platform::media
