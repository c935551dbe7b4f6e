/*
 * Lets vorbisfile read a byte array through callbacks that share one cursor, source_.at, and turns
 * its output into interleaved 16-bit frames. A successful open() fixes the channel count and rate
 * that read() then relies on. Without an open file, read() gives 0 frames and seek() fails.
 */
#include "platform/media/VorbisStream.h"

#include <vorbis/vorbisfile.h>

#include <cstring>

namespace platform::media {

namespace {
// Frames asked of the library at a time.
constexpr long CHUNK = 4096;
}  // namespace

size_t VorbisStream::readFrom(void* ptr, size_t size, size_t count, void* user) {
  auto* s = static_cast<Source*>(user);
  if (size == 0) return 0;
  size_t want = size * count;
  size_t left = s->size - s->at;
  size_t n = want < left ? want : left;
  // Only whole items are handed over: with size 4, count 3 and 10 bytes left, n drops from 10 to 8
  // and the answer is 2.
  n -= n % size;
  if (n == 0) return 0;
  std::memcpy(ptr, s->bytes + s->at, n);
  s->at += n;
  return n / size;
}

int VorbisStream::seekIn(void* user, int64_t offset, int whence) {
  auto* s = static_cast<Source*>(user);
  int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<int64_t>(s->at) : static_cast<int64_t>(s->size);
  int64_t to = base + offset;
  // The end itself is a valid place, which a seek to SEEK_END with offset 0 needs; a refused seek
  // leaves the cursor where it was.
  if (to < 0 || to > static_cast<int64_t>(s->size)) return -1;
  s->at = static_cast<size_t>(to);
  return 0;
}

long VorbisStream::tellIn(void* user) { return static_cast<long>(static_cast<Source*>(user)->at); }

VorbisStream::VorbisStream() = default;

VorbisStream::~VorbisStream() {
  if (open_) ov_clear(file_.get());
}

bool VorbisStream::open(EncodedBytes bytes, std::string& error) {
  if (!bytes) {
    error = "not an Ogg Vorbis stream";
    return false;
  }
  owned_ = std::move(bytes);
  return open(owned_.data(), owned_.size(), error);
}

bool VorbisStream::open(const uint8_t* bytes, size_t size, std::string& error) {
  if (open_) {
    ov_clear(file_.get());
    open_ = false;
  }
  if (!bytes || size == 0) {
    error = "not an Ogg Vorbis stream";
    return false;
  }
  source_ = Source{bytes, size, 0};
  if (!file_) file_ = std::make_unique<OggVorbis_File>();
  // There is no close callback, because the library does not own the bytes.
  ov_callbacks cb{readFrom, seekIn, nullptr, tellIn};
  if (ov_open_callbacks(&source_, file_.get(), nullptr, 0, cb) != 0) {
    error = "not an Ogg Vorbis stream";
    return false;
  }
  // Set before the checks below, so that even when they fail the destructor or the next open()
  // clears the file.
  open_ = true;
  vorbis_info* info = ov_info(file_.get(), -1);
  if (!info || info->channels < 1) {
    error = "no audio stream";
    return false;
  }
  sourceChannels_ = info->channels;
  keep_ = sourceChannels_ >= 2 ? 2 : 1;
  rate_ = info->rate;
  section_ = -1;
  buffer_.assign(static_cast<size_t>(CHUNK) * static_cast<size_t>(sourceChannels_), 0);
  return true;
}

int64_t VorbisStream::declaredFrames() const { return open_ ? ov_pcm_total(file_.get(), -1) : -1; }

std::string VorbisStream::comment(const char* tag) const {
  vorbis_comment* vc = open_ ? ov_comment(file_.get(), -1) : nullptr;
  const char* v = vc ? vorbis_comment_query(vc, tag, 0) : nullptr;
  return v ? std::string(v) : std::string();
}

long VorbisStream::read(int16_t* out, long frames, std::string& error) {
  if (!open_ || keep_ == 0) return 0;
  const long frameBytes = 2L * sourceChannels_;
  long got = 0;
  while (got < frames) {
    // buffer_ has room for CHUNK frames, so a request for 10000 asks for at most 4096 at a time.
    const long want = frames - got < CHUNK ? frames - got : CHUNK;
    // Samples of every channel land in place when all are kept.
    int16_t* to = sourceChannels_ == keep_ ? out + got * keep_ : buffer_.data();
    int section = 0;
    // May return fewer bytes than asked, hence the loop. The arguments 0, 2, 1 ask for
    // little-endian, two-byte, signed samples.
    long n = ov_read(file_.get(), reinterpret_cast<char*>(to), static_cast<int>(want * frameBytes), 0, 2, 1, &section);
    // A hole is a gap in the data that the library can read past, unlike the other negative
    // results.
    if (n == OV_HOLE) continue;
    if (n < 0) {
      error = "damaged stream";
      return -1;
    }
    if (n == 0) break;
    // Checked before the samples are counted, since frameBytes only fits links with the same
    // channel count.
    if (section != section_) {
      vorbis_info* si = ov_info(file_.get(), section);
      if (section_ != -1 && (!si || si->channels != sourceChannels_ || si->rate != rate_)) {
        error = "the channel count or rate changes between streams";
        return -1;
      }
      section_ = section;
    }
    const long count = n / frameBytes;
    // Drops the channels past the second: with six, sample c of frame f is at f * 6 + c in the
    // buffer and goes to (got + f) * 2 + c.
    if (to == buffer_.data())
      for (long f = 0; f < count; ++f)
        for (int c = 0; c < keep_; ++c) out[(got + f) * keep_ + c] = buffer_[static_cast<size_t>(f * sourceChannels_ + c)];
    got += count;
  }
  return got;
}

bool VorbisStream::seek(int64_t frame) { return open_ && ov_pcm_seek(file_.get(), frame) == 0; }

}  // namespace platform::media
