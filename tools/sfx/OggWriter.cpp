/*
 * Encodes float samples as a complete Ogg Vorbis stream in memory. The mono overload forwards to
 * the general one, where samples become Vorbis packets, packets become Ogg pages, and append
 * copies each page to the output, headers first. The library states build on one another, so they
 * are set up in order and cleared in reverse.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <stdexcept>

#include "Math.h"

namespace sfx {

namespace {

// Header and body are separate buffers owned by the stream, so both are copied before the next
// page is requested.
void append(std::vector<uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<uint8_t> encodeOgg(std::span<const float> samples, const OggSettings& settings) {
  return encodeOgg(samples, 1, kRate, settings);
}

std::vector<uint8_t> encodeOgg(std::span<const float> interleaved, int channels, long rate,
                               const OggSettings& settings) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, rate, settings.quality) != 0) {
    // These C structures have no destructors, so the throw must be preceded by a clear.
    vorbis_info_clear(&vi);
    throw std::runtime_error("vorbis encoder refused the settings");
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "TITLE", settings.title.c_str());

  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, static_cast<int>(settings.serial));

  std::vector<uint8_t> out;
  ogg_packet header, headerComment, headerCode;
  // Vorbis requires these three packets first and in this order: identification, comments,
  // codebooks.
  vorbis_analysis_headerout(&vd, &vc, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &headerComment);
  ogg_stream_packetin(&os, &headerCode);
  ogg_page page;
  // Audio starts on a page of its own.
  while (ogg_stream_flush(&os, &page) != 0) append(out, page);

  // Moves out whatever is ready. A block of input may yield no packet yet, and pageout releases
  // only pages that are full enough, so the rest waits for later calls.
  auto drain = [&] {
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet) == 1) {
        ogg_stream_packetin(&os, &packet);
        while (ogg_stream_pageout(&os, &page) != 0) append(out, page);
      }
    }
  };

  constexpr std::size_t kBlock = 1024;
  const std::size_t width = static_cast<std::size_t>(channels);
  // Leftover samples that do not fill a frame are dropped: 7 samples in 2 channels make 3 frames.
  const std::size_t frames = interleaved.size() / width;
  // 2500 frames go in as 1024, 1024 and 452.
  for (std::size_t at = 0; at < frames; at += kBlock) {
    std::size_t n = std::min(kBlock, frames - at);
    float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
    // Splits the interleaved input by channel: in stereo, frame 3 of channel 1 comes from index 7.
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t c = 0; c < width; ++c) buffer[c][i] = interleaved[(at + i) * width + c];
    vorbis_analysis_wrote(&vd, static_cast<int>(n));
    drain();
  }
  // End of stream: the last page then carries the exact sample count.
  vorbis_analysis_wrote(&vd, 0);
  // The zero-length write releases the blocks the encoder was still holding, and this collects
  // them.
  drain();
  while (ogg_stream_flush(&os, &page) != 0) append(out, page);

  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

}  // namespace sfx
