// Ogg Vorbis decoding. Decoded sound is one or two channels of whole frames
// at the platform's rate, within the decoder's cap. A stream read from its
// bytes as the mixer reads a long sound gives the samples of the whole
// decoding; a seek lands where the stream's own positions say, which bytes
// made to lie may put elsewhere, so after one a read is only bounded.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/media/VorbisDecoder.h"
#include "platform/media/VorbisStream.h"
#include "support/FuzzInput.h"

using platform::media::PcmData;
using platform::media::VorbisDecoder;
using platform::media::VorbisStream;

namespace {

// Reads the whole decoding's frames from the stream's start and compares them.
void checkStreamed(VorbisStream& stream, const PcmData& whole) {
  int64_t at = 0, frames = whole.frames();
  const size_t channels = static_cast<size_t>(whole.channels);
  std::vector<int16_t> got(4096 * channels);
  std::string error;
  while (frames > 0) {
    const long n = stream.read(got.data(), static_cast<long>(std::min<int64_t>(frames, 4096)), error);
    fuzz::check(n > 0, "a stream gives every frame the whole decoding has");
    fuzz::check(std::equal(got.begin(), got.begin() + n * static_cast<long>(channels),
                           whole.samples.begin() + at * static_cast<long>(channels)),
                "a stream gives the samples of the whole decoding");
    at += n;
    frames -= n;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PcmData pcm;
  std::string error;
  if (!VorbisDecoder::decode(data, size, pcm, error, VorbisDecoder::MAX_BYTES, VorbisDecoder::MAX_BYTES)) {
    fuzz::check(!error.empty(), "a refusal says why");
    return 0;
  }
  fuzz::check(pcm.channels == 1 || pcm.channels == 2, "one or two channels");
  fuzz::check(pcm.samples.size() % std::size_t(pcm.channels) == 0, "whole frames");
  fuzz::check(pcm.samples.size() * sizeof(int16_t) <= VorbisDecoder::MAX_BYTES, "within the decoder's cap");

  // Measured as a streamed sound: the same length. Only sounds at the
  // platform's rate are streamed, so only those are read back.
  PcmData measured;
  fuzz::check(VorbisDecoder::decode(data, size, measured, error, VorbisDecoder::MAX_BYTES, 0),
              "a sound decoded whole is measured as well");
  fuzz::check(measured.frames() == pcm.frames(), "a streamed sound is as long as the whole decoding");
  if (!measured.streamed()) return 0;
  fuzz::check(measured.samples.empty(), "a streamed sound holds no samples");
  VorbisStream stream;
  fuzz::check(stream.open(data, size, error), "a measured stream opens");
  checkStreamed(stream, pcm);
  const int64_t at = static_cast<int64_t>(size * 2654435761u % static_cast<uint64_t>(pcm.frames()));
  if (stream.seek(at)) {
    std::vector<int16_t> got(4096 * static_cast<size_t>(pcm.channels));
    fuzz::check(stream.read(got.data(), 4096, error) <= 4096, "a read after a seek gives at most what was asked");
  }
  return 0;
}
