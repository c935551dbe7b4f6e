#pragma once
// Mixes up to 32 playing channels into 44,100 Hz stereo float (internal).
// A limiter keeps the sum below full scale: a gain on both sides that eases
// in as the louder side passes a knee below full scale and recovers over
// tens of milliseconds; a mix that stays within the knee is left untouched.
//
// The audio thread calls mix(); the main thread starts and stops channels,
// writes transforms and reads positions. One mutex guards the slots. mix()
// reads only shared immutable PCM and never throws; it allocates nothing of
// its own. A channel of a streamed sound has its own decoder, opened and
// filled on the main thread when it starts; mix() goes on decoding into the
// same window (the decoding library's seek back to a loop's start is its
// own), and a channel that ends there leaves its decoder for the main thread
// to free.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/media/PcmData.h"

namespace platform::media {

class Mixer {
 public:
  static constexpr int32_t MAX_CHANNELS = 32;
  using ChannelId = uint64_t;  // 0 is no channel

  Mixer();
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  struct Status {
    bool playing = false;
    int64_t frame = 0;  // within the current repetition
    double leftPeak = 0, rightPeak = 0;
  };

  // Starts a channel at `startFrame`, playing to the end and then `loops`
  // more times from the start frame. Returns 0 when every slot is in use. A
  // start at or past the end gives a channel that has already ended.
  ChannelId start(const PcmRef& pcm, int64_t startFrame, int32_t loops, double volume, double pan);
  // A silent channel holding its slot and its place (`startFrame`, loops,
  // gains) until attach() gives it its data. Returns 0 when every slot is in use.
  ChannelId reserve(int64_t startFrame, int32_t loops, double volume, double pan);
  // The data of a reserved channel, which plays from the next block; a start
  // at or past its end, or no data, ends it. Nothing for a stopped channel.
  void attach(ChannelId id, const PcmRef& pcm);
  // Ends the channel at once and frees its slot; it is never reported as ended.
  void stop(ChannelId id);
  // New gains apply from the next block, ramped across it.
  void setTransform(ChannelId id, double volume, double pan);
  Status status(ChannelId id) const;
  // Moves the channels that ended by themselves since the last call to `out`, in order.
  void takeEnded(std::vector<ChannelId>& out);
  int32_t playingCount() const;

  // Writes `frames` interleaved stereo frames.
  void mix(float* out, size_t frames);

  // Stops every channel and forgets the ended ones.
  void reset();

  static void gains(double volume, double pan, double& left, double& right);

 private:
  struct Stream;
  struct StreamFree {
    void operator()(Stream* stream) const;
  };
  using StreamPtr = std::unique_ptr<Stream, StreamFree>;
  struct Slot {
    ChannelId id = 0;
    PcmRef pcm;  // none while reserved
    StreamPtr stream;  // a streamed sound's decoder
    int64_t startFrame = 0;
    int64_t cursor = 0;
    int32_t loopsLeft = 0;
    double gainL = 0, gainR = 0;      // applied at the end of the last block
    double targetL = 0, targetR = 0;  // to reach across the next block
    double peakL = 0, peakR = 0;
  };

  // The limiter over a mixed block, in place.
  void limit(float* out, size_t frames);

  Slot* freeSlot();
  // The decoder of a streamed sound, ready at `frame`; null for a sound held whole.
  static StreamPtr openStream(const PcmData& pcm, int64_t frame);
  Slot* find(ChannelId id);
  const Slot* find(ChannelId id) const;

  mutable std::mutex mutex_;
  std::array<Slot, MAX_CHANNELS> slots_{};
  // Decoders of channels that ended in mix(), by slot, freed when the slot is next taken.
  std::array<StreamPtr, MAX_CHANNELS> retired_{};
  std::vector<ChannelId> ended_;
  ChannelId nextId_ = 1;
  double limiterGain_ = 1;  // the limiter's gain after the last frame mixed
};

}  // namespace platform::media
