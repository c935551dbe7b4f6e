// What hostile inputs cost the readers of outside bytes: the time to read or
// refuse each, and the most C++ heap it held at once ("peak_MiB"). Each input
// is one that cost seconds and hundreds of megabytes before its reader was
// bounded; the tests show each is refused or read right.

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench/support/HeapPeak.h"
#include "platform/Context.h"
#include "platform/PlatformError.h"
#include "platform/assets/AssetManifest.h"
#include "platform/assets/EmbeddedResources.h"
#include "platform/display/PngCodec.h"
#include "platform/media/VorbisDecoder.h"
#include "platform/storage/SlotCodec.h"
#include "platform/storage/StorageError.h"
#include "platform/utils/ByteArray.h"
#include "runtime/Error.h"
#include "tests/support/OggPatch.h"
#include "tests/support/PngWriter.h"
#include "vorn/EngineResources.h"

namespace {

using Bytes = std::vector<uint8_t>;
using platform::storage::SlotCodec;

// Runs `work` once per iteration and reports the heap it held at most.
template <class Work>
void measured(benchmark::State& state, Work work) {
  const std::size_t base = bench::heapNow.load();
  bench::resetHeapPeak();
  for (auto _ : state) work();
  state.counters["peak_MiB"] = bench::heapPeakMiB(base);
}

// A slot file of 1 MiB holding one array of a million nulls, its check sum
// right: refused once it passes the reader's count of values.
void BM_SlotFileOfNulls(benchmark::State& state) {
  const uint32_t count = SlotCodec::MAX_FILE_SIZE - 32;
  Bytes file = {'V', 'X', 'S', 'O', 1, 0, 0, 0, 1, 0, 1, 'k', SlotCodec::TAG_ARRAY};
  for (int s = 24; s >= 0; s -= 8) file.push_back(uint8_t(count >> s));
  file.resize(file.size() + count, SlotCodec::TAG_NULL);
  uint32_t crc = static_cast<uint32_t>(crc32(0, file.data(), static_cast<uInt>(file.size())));
  for (int s = 24; s >= 0; s -= 8) file.push_back(uint8_t(crc >> s));
  measured(state, [&] {
    if (SlotCodec::decode(file)) state.SkipWithError("a file of too many values was read");
  });
}
BENCHMARK(BM_SlotFileOfNulls)->Unit(benchmark::kMillisecond);

// A record of 16.7 million values in a few KiB (each level holds the next one
// twice): the writer stops at its bounds.
void BM_SlotWriteOfSharedArrays(benchmark::State& state) {
  runtime::Dynamic shared = 0;
  for (int i = 0; i < 24; ++i) shared = runtime::Dynamic(runtime::newArray({shared, shared}));
  auto record = runtime::make<runtime::Record>();
  record->set("shared", shared);
  measured(state, [&] {
    try {
      SlotCodec::encode(*record);
      state.SkipWithError("the record was written");
    } catch (const SlotCodec::TooLarge&) {
    }
  });
}
BENCHMARK(BM_SlotWriteOfSharedArrays)->Unit(benchmark::kMillisecond);

// 1 MB of PNG: a 1 by 1 image and a thousand compressed text chunks of a
// megabyte each, skipped unread.
void BM_PngOfTextChunks(benchmark::State& state) {
  Bytes text(1 << 20, 'x');
  uLongf zippedSize = compressBound(uLong(text.size()));
  Bytes ztxt{'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};
  ztxt.resize(ztxt.size() + zippedSize);
  compress2(ztxt.data() + 9, &zippedSize, text.data(), uLong(text.size()), 9);
  ztxt.resize(9 + zippedSize);
  png_writer::PngPlan plan;
  plan.samples = {1, 2, 3, 4};
  for (int i = 0; i < 1000; ++i) plan.chunks.push_back({"zTXt", ztxt});
  const Bytes png = png_writer::makePng(plan);
  measured(state, [&] {
    platform::display::PngCodec::Image image;
    if (!platform::display::PngCodec::decode(png.data(), png.size(), image)) state.SkipWithError("not decoded");
    state.PauseTiming();
    platform::Context::stop();  // drops the decode cache, so the next pass decodes again
    state.ResumeTiming();
  });
}
BENCHMARK(BM_PngOfTextChunks)->Unit(benchmark::kMillisecond);

// An Ogg file whose header claims 1 Hz (once 605 MB of samples from 4 KB),
// and one declaring an hour: both refused before decoding.
void BM_OggRefusedUnread(benchmark::State& state) {
  platform::assets::EmbeddedResources::addTable(vorn::engineResources());
  auto resource = platform::assets::EmbeddedResources::get("__ASSET__:sound___ASSET__assets_sounds_vorn_ogg");
  const Bytes vorn(reinterpret_cast<const uint8_t*>(resource.data()),
                   reinterpret_cast<const uint8_t*>(resource.data()) + resource.size());
  const Bytes file = state.range(0) == 0 ? ogg_patch::patched(vorn, 1) : ogg_patch::patched(vorn, 44100, 3600 * 44100);
  state.SetLabel(state.range(0) == 0 ? "1 Hz" : "an hour");
  measured(state, [&] {
    platform::media::PcmData pcm;
    std::string error;
    if (platform::media::VorbisDecoder::decode(file.data(), file.size(), pcm, error)) state.SkipWithError("decoded");
  });
  platform::Context::stop();
}
BENCHMARK(BM_OggRefusedUnread)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A manifest of 4 MB whose references would hand out 4 GB of paths.
void BM_ManifestOfReferences(benchmark::State& state) {
  auto text = [](const std::string& s) { return "y" + std::to_string(s.size()) + ":" + s; };
  std::string m = "ao" + text("id") + text(std::string(1 << 20, 'p')) + text("path") + "R1" + text("type") +
                  text("IMAGE") + "g";
  for (int i = 0; i < 300000; ++i) m += "oR0R1R2R1R3R4g";
  m += "h";
  measured(state, [&] {
    try {
      platform::assets::AssetManifest::read(m);
      state.SkipWithError("read");
    } catch (const runtime::Error&) {
    }
  });
}
BENCHMARK(BM_ManifestOfReferences)->Unit(benchmark::kMillisecond);

// A path naming a device without end.
void BM_ReadFileOfDevZero(benchmark::State& state) {
  measured(state, [&] {
    try {
      platform::utils::ByteArray::readFile("/dev/zero");
      state.SkipWithError("read");
    } catch (const platform::PlatformError&) {
    }
  });
}
BENCHMARK(BM_ReadFileOfDevZero);

}  // namespace
