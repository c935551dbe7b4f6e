/*
 * Carries jobs from submit() to a published result, on the calling thread or on one worker. A
 * single mutex guards the queue and the results, and one condition variable wakes both the worker
 * and callers waiting in finish(). A job leaves the queue under the lock before it is decoded, so
 * no two threads decode the same one.
 */
#include "platform/media/SoundDecoder.h"

#include <algorithm>
#include <exception>

#include "platform/media/VorbisDecoder.h"

namespace platform::media {

SoundDecoder::~SoundDecoder() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
}

DecodeJobRef SoundDecoder::submit(EncodedBytes bytes, uint32_t crc) {
  auto job = std::make_shared<DecodeJob>();
  job->bytes = std::move(bytes);
  job->crc = crc;
  if (mode_ == SoundDecoding::AtLoad) {
    run(*job);
    return job;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(job);
    // Covers a first job that comes after begin(); jobs queued earlier get their worker from
    // begin() itself.
    if (mode_ == SoundDecoding::Worker && begun_ && !worker_.joinable()) worker_ = std::thread([this] { work(); });
  }
  // The worker and finish() wait on the same variable for different conditions, so waking just one
  // thread could pick the wrong one.
  changed_.notify_all();
  return job;
}

void SoundDecoder::begin() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (begun_) return;
  begun_ = true;
  if (mode_ == SoundDecoding::Worker && !queue_.empty() && !worker_.joinable())
    worker_ = std::thread([this] { work(); });
}

bool SoundDecoder::done(const DecodeJob& job) {
  std::lock_guard<std::mutex> lock(mutex_);
  return job.done;
}

void SoundDecoder::hurry(const DecodeJobRef& job) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto at = std::find(queue_.begin(), queue_.end(), job);
  if (at == queue_.end() || at == queue_.begin()) return;
  queue_.erase(at);
  queue_.push_front(job);
}

void SoundDecoder::finish(const DecodeJobRef& job) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (job->done) return;
  auto at = std::find(queue_.begin(), queue_.end(), job);
  if (at != queue_.end()) {
    // Not begun: decoded here rather than waited for.
    queue_.erase(at);
    lock.unlock();
    run(*job);
    return;
  }
  // Neither done nor queued means the worker has it; the wait releases the lock so that run() can
  // publish.
  changed_.wait(lock, [&] { return job->done; });
}

void SoundDecoder::work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    DecodeJobRef job = queue_.front();
    queue_.pop_front();
    lock.unlock();
    run(*job);
    lock.lock();
  }
}

void SoundDecoder::run(DecodeJob& job) {
  auto data = std::make_shared<PcmData>();
  std::string error;
  const EncodedBytes& bytes = job.bytes;
  bool decoded = false;
  try {
    decoded = VorbisDecoder::decode(bytes.data(), bytes.size(), *data, error);
  } catch (const std::exception& e) {  // out of memory: nothing may leave the worker
    error = e.what();
  }
  if (decoded) data->source = job.bytes;
  {
    // The result is written before done under one lock, so a caller that saw done() return true
    // finds pcm and error complete.
    std::lock_guard<std::mutex> lock(mutex_);
    job.pcm = decoded ? PcmRef(std::move(data)) : nullptr;
    job.error = std::move(error);
    job.done = true;
  }
  changed_.notify_all();
}

}  // namespace platform::media
