#pragma once
// Reads Ogg Vorbis bytes in memory as 16-bit samples, from any frame on
// (internal). The whole-sound decoder and the mixer's streamed sounds both
// read through it, so they see the same samples. Mono and stereo are kept;
// more channels keep the first two. Rates are the stream's own.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/EncodedBytes.h"

struct OggVorbis_File;

namespace platform::media {

class VorbisStream {
 public:
  VorbisStream();
  ~VorbisStream();
  VorbisStream(const VorbisStream&) = delete;
  VorbisStream& operator=(const VorbisStream&) = delete;

  // False, with `error` set, when the bytes hold no audio stream. Plain bytes
  // must outlive the stream; shared ones are kept by it.
  bool open(const uint8_t* bytes, size_t size, std::string& error);
  bool open(EncodedBytes bytes, std::string& error);

  int channels() const { return keep_; }
  long rate() const { return rate_; }
  // The length the stream declares, which it may lie about; negative when unknown.
  int64_t declaredFrames() const;
  std::string comment(const char* tag) const;

  // Up to `frames` frames into `out`, channels() samples each: the frames
  // read, 0 at the end, or -1 with `error` set for a damaged stream or one
  // whose channel count or rate changes between its links.
  long read(int16_t* out, long frames, std::string& error);
  // The next read starts at `frame`; false when the stream cannot go there.
  bool seek(int64_t frame);

 private:
  struct Source {
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    size_t at = 0;
  };
  static size_t readFrom(void* ptr, size_t size, size_t count, void* user);
  static int seekIn(void* user, int64_t offset, int whence);
  static long tellIn(void* user);

  EncodedBytes owned_;
  Source source_;
  std::unique_ptr<OggVorbis_File> file_;
  bool open_ = false;
  int sourceChannels_ = 0;
  int keep_ = 0;
  long rate_ = 0;
  int section_ = -1;
  std::vector<int16_t> buffer_;  // one read of every source channel
};

}  // namespace platform::media
