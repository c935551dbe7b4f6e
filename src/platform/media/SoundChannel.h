#pragma once
// One playback of a sound. It has no pause of its own: the engine reads
// `position`, stops, and later plays again from that position.

#include <cstdint>

#include "platform/Ref.h"
#include "platform/events/EventDispatcher.h"
#include "platform/media/Mixer.h"
#include "platform/media/SoundTransform.h"

namespace platform::media {

class SoundChannel : public events::EventDispatcher {
 public:
  // `sound` only tells which sound made the channel; it is never followed.
  void init(Mixer::ChannelId id, double lengthMs, const SoundTransform& transform, const void* sound = nullptr);

  // Milliseconds from the start of the data within the current repetition;
  // the sound's length once ended.
  double get_position() const;
  SoundTransform get_soundTransform() const { return transform_; }
  void set_soundTransform(const SoundTransform& transform);
  double get_leftPeak() const;
  double get_rightPeak() const;
  void stop();

  // Called by the completion phase: true when the "soundComplete" is due.
  bool finishFromMixer();
  Mixer::ChannelId channelId() const { return id_; }
  // Stopped, or its end delivered.
  bool over() const { return over_; }
  const void* madeBy() const { return sound_; }
  // Internal: the sound's length, once its data came (the channel waited for it).
  void setLength(double lengthMs) { lengthMs_ = lengthMs; }
  // Internal: plays anew as mixer channel `id`, as if just made.
  void restart(Mixer::ChannelId id, double lengthMs, const SoundTransform& transform);

 private:
  Mixer::ChannelId id_ = 0;
  double lengthMs_ = 0;
  SoundTransform transform_;
  bool over_ = false;  // stopped, or its end delivered
  double stoppedAt_ = 0;
  const void* sound_ = nullptr;
};

}  // namespace platform::media
