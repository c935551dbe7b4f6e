#pragma once
// Decodes sounds away from the path to the first frame (internal).
//
// Each sound's encoded bytes become a job. A job is decoded as it is
// submitted (AtLoad, the headless default), by one worker thread in the order
// the jobs came (Worker, the desktop), or only when something needs it (Held,
// for tests). The worker begins once the first frame is shown (begin()), so
// that it takes no processor time from it. A job a sound is asked to play for
// moves to the front of the queue; finish() decodes a job on the calling
// thread when no one has begun it, or waits for the worker that has. The worker runs the decoder alone: it
// calls no engine or platform code and touches nothing but its jobs.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/media/PcmData.h"

namespace platform::media {

using backend::SoundDecoding;

struct DecodeJob {
  EncodedBytes bytes;
  uint32_t crc = 0;
  // Written once by whoever decodes, under the decoder's lock.
  bool done = false;
  PcmRef pcm;  // null when the bytes are not a sound
  std::string error;
};
using DecodeJobRef = std::shared_ptr<DecodeJob>;

class SoundDecoder {
 public:
  SoundDecoder() = default;
  SoundDecoder(const SoundDecoder&) = delete;
  SoundDecoder& operator=(const SoundDecoder&) = delete;
  // Stops the worker after the job it is on; jobs not begun are dropped.
  ~SoundDecoder();

  void setMode(SoundDecoding mode) { mode_ = mode; }
  SoundDecoding mode() const { return mode_; }

  DecodeJobRef submit(EncodedBytes bytes, uint32_t crc);
  // The worker may run from now on; until then jobs wait, or are decoded by finish().
  void begin();
  bool done(const DecodeJob& job);
  // To the front of the queue, if not begun.
  void hurry(const DecodeJobRef& job);
  // Done when this returns.
  void finish(const DecodeJobRef& job);

 private:
  void work();
  // Decodes outside the lock, then publishes under it.
  void run(DecodeJob& job);

  SoundDecoding mode_ = SoundDecoding::AtLoad;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<DecodeJobRef> queue_;
  std::thread worker_;
  bool stopping_ = false;
  bool begun_ = false;
};

}  // namespace platform::media
