#include "platform/media/SoundEvents.h"

#include "platform/events/Event.h"
#include "platform/media/MediaState.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"

namespace platform::media {

void deliverSoundEvents() {
  MediaState& st = MediaState::get();
  auto& ended = st.endedScratch;
  ended.clear();
  st.mixer->takeEnded(ended);
  for (size_t i = 0; i < ended.size(); ++i) {
    Ref<SoundChannel> channel;
    for (size_t j = 0; j < st.playing.size(); ++j)
      if (st.playing[j]->channelId() == ended[i]) {
        channel = st.playing[j];
        st.playing.erase(st.playing.begin() + static_cast<std::ptrdiff_t>(j));
        break;
      }
    if (channel && channel->finishFromMixer()) {
      // One event object serves every completion, so a sound that ends costs no allocation.
      if (!st.completeEvent) st.completeEvent = make<events::Event>(events::Event::SOUND_COMPLETE);
      channel->dispatchEvent(st.completeEvent);
      st.completeEvent->target = nullptr;
      st.completeEvent->currentTarget = nullptr;
    }
  }
  std::vector<Ref<Sound>> tagged;
  tagged.swap(st.id3Pending);
  for (size_t i = 0; i < tagged.size(); ++i) tagged[i]->dispatchEvent(make<events::Event>(events::Event::ID3));
}

}  // namespace platform::media
