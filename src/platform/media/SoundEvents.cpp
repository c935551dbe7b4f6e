/*
 * Moves sounds on by one step of the frame loop: data goes to waiting channels, ended mixer ids
 * are matched to channels in the playing list, and tag events go out last. Listeners run during
 * this, so entries leave the shared lists before their events are dispatched.
 */
#include "platform/media/SoundEvents.h"

#include "platform/events/Event.h"
#include "platform/media/MediaState.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"

namespace platform::media {

void startWaitingSounds() {
  MediaState& st = MediaState::get();
  size_t started = 0;
  for (; started < st.waiting.size(); ++started) {
    const MediaState::Waiting& w = st.waiting[started];
    if (w.channel->over()) continue;  // stopped while it waited
    if (!w.sound->settled()) break;
    st.mixer->attach(w.channel->channelId(), w.sound->pcm());
    w.channel->setLength(w.sound->get_length());
  }
  // Stopped and started entries go together: for stopped, decoded, undecoded, decoded, started is
  // 2 and the last two stay.
  st.waiting.erase(st.waiting.begin(), st.waiting.begin() + static_cast<std::ptrdiff_t>(started));
}

void deliverSoundEvents() {
  MediaState& st = MediaState::get();
  if (!st.waiting.empty()) startWaitingSounds();
  auto& ended = st.endedScratch;
  ended.clear();
  st.mixer->takeEnded(ended);
  for (size_t i = 0; i < ended.size(); ++i) {
    Ref<SoundChannel> channel;
    for (size_t j = 0; j < st.playing.size(); ++j)
      if (st.playing[j]->channelId() == ended[i]) {
        // This reference keeps the channel alive through the erase and its listeners.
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
  // Swapped out first, so sounds that listeners add wait for the next call.
  tagged.swap(st.id3Pending);
  for (size_t i = 0; i < tagged.size(); ++i) tagged[i]->dispatchEvent(make<events::Event>(events::Event::ID3));
}

}  // namespace platform::media
