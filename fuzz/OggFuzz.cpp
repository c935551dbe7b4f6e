// Ogg Vorbis decoding. Decoded sound is one or two channels of whole frames
// at the platform's rate, within the decoder's cap.

#include <string>

#include "platform/media/VorbisDecoder.h"
#include "support/FuzzInput.h"

using platform::media::PcmData;
using platform::media::VorbisDecoder;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PcmData pcm;
  std::string error;
  if (!VorbisDecoder::decode(data, size, pcm, error)) {
    fuzz::check(!error.empty(), "a refusal says why");
    return 0;
  }
  fuzz::check(pcm.channels == 1 || pcm.channels == 2, "one or two channels");
  fuzz::check(pcm.samples.size() % std::size_t(pcm.channels) == 0, "whole frames");
  fuzz::check(pcm.samples.size() * sizeof(int16_t) <= VorbisDecoder::MAX_BYTES, "within the decoder's cap");
  return 0;
}
