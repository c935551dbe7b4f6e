/*
 * Joins one playback to a mixer channel by id. While it plays, position and peaks are read from
 * the mixer's status; once over_ is set, they come from what is kept here. stop() and
 * finishFromMixer() both set over_, and whichever comes second does nothing.
 */
#include "platform/media/SoundChannel.h"

#include "platform/media/MediaState.h"

namespace platform::media {

void SoundChannel::init(Mixer::ChannelId id, double lengthMs, const SoundTransform& transform, const void* sound) {
  id_ = id;
  lengthMs_ = lengthMs;
  transform_ = transform;
  sound_ = sound;
}

void SoundChannel::restart(Mixer::ChannelId id, double lengthMs, const SoundTransform& transform) {
  id_ = id;
  lengthMs_ = lengthMs;
  transform_ = transform;
  over_ = false;
  stoppedAt_ = 0;
}

double SoundChannel::get_position() const {
  if (over_) return stoppedAt_;
  Mixer::Status st = MediaState::get().mixer->status(id_);
  // The mixer may be finished before the completion phase has run; the channel then already
  // reports its full length.
  if (!st.playing) return lengthMs_;
  return static_cast<double>(st.frame) * 1000.0 / PcmData::RATE;
}

void SoundChannel::set_soundTransform(const SoundTransform& transform) {
  if (over_) return;
  Mixer::Status st = MediaState::get().mixer->status(id_);
  if (!st.playing) return;
  transform_ = transform;
  MediaState::get().mixer->setTransform(id_, transform.volume, transform.pan);
}

double SoundChannel::get_leftPeak() const {
  return over_ ? 0 : MediaState::get().mixer->status(id_).leftPeak;
}

double SoundChannel::get_rightPeak() const {
  return over_ ? 0 : MediaState::get().mixer->status(id_).rightPeak;
}

void SoundChannel::stop() {
  if (over_) return;
  // Taken before over_ is set, since get_position() would then return the old stoppedAt_.
  stoppedAt_ = get_position();
  over_ = true;
  MediaState& st = MediaState::get();
  st.mixer->stop(id_);
  for (size_t i = 0; i < st.playing.size(); ++i)
    if (st.playing[i].get() == this) {
      // This may drop the last reference to the channel, so no member is touched afterwards.
      st.playing.erase(st.playing.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
}

bool SoundChannel::finishFromMixer() {
  if (over_) return false;
  over_ = true;
  stoppedAt_ = lengthMs_;
  return true;
}

}  // namespace platform::media
