// Writes the seed corpora that our own code makes: slot files from the slot
// writer, zlib streams from ByteArray.compress, byte-array programs, PNGs of
// every colour type and Ogg files of other channel counts and rates. The
// game's own images and sounds are copied in beside them by hand (see
// fuzz/README.md). Run as: fuzz_seeds fuzz/corpus
//
// The output is committed; running this again rewrites the same files.

#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "OggWriter.h"
#include "game/Reg.h"
#include "platform/display/PngCodec.h"
#include "platform/storage/SlotCodec.h"
#include "platform/utils/ByteArray.h"
#include "runtime/Dynamic.h"
#include "tests/support/PngWriter.h"

namespace {

using Bytes = std::vector<uint8_t>;
using runtime::Dynamic;
using runtime::make;
using runtime::Record;

std::filesystem::path root;

void put(const std::string& folder, const std::string& name, const Bytes& bytes) {
  std::filesystem::create_directories(root / folder);
  std::ofstream out(root / folder / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// ---- Slot files, written by the slot writer.

void slotSeeds() {
  auto empty = make<Record>();
  put("SlotReaderFuzz", "empty.slot", platform::storage::SlotCodec::encode(*empty));

  auto kinds = make<Record>();
  kinds->set("null", Dynamic());
  kinds->set("false", Dynamic(false));
  kinds->set("true", Dynamic(true));
  kinds->set("int", Dynamic(int32_t{-123456}));
  kinds->set("float", Dynamic(1.3877787807814457e-16));
  kinds->set("string", Dynamic("text"));
  auto bytes = platform::utils::ByteArray::fromBytes(Bytes{0, 1, 2, 0xFF});
  kinds->set("bytes", Dynamic(bytes));
  kinds->set("array", Dynamic(runtime::newArray({Dynamic(1), Dynamic("two"), Dynamic(3.5)})));
  auto inner = make<Record>();
  inner->set("x", Dynamic(int32_t{7}));
  kinds->set("record", Dynamic(inner));
  put("SlotReaderFuzz", "kinds.slot", platform::storage::SlotCodec::encode(*kinds));

  // Nesting near the reader's bound.
  Dynamic deep(int32_t{0});
  for (int i = 0; i < platform::storage::SlotCodec::MAX_DEPTH; ++i) {
    if (i % 2) {
      auto r = make<Record>();
      r->set("d", deep);
      deep = Dynamic(r);
    } else {
      deep = Dynamic(runtime::newArray({deep}));
    }
  }
  auto nested = make<Record>();
  nested->set("deep", deep);
  put("SlotReaderFuzz", "nested.slot", platform::storage::SlotCodec::encode(*nested));

  // As the game keeps its progress: one text field.
  auto game = make<Record>();
  game->set("save", Dynamic(std::string("money:255|medals:8|trophies:3|stars:1")));
  put("SlotReaderFuzz", "game.slot", platform::storage::SlotCodec::encode(*game));
}

// ---- zlib streams from ByteArray.compress, and byte-array programs.

void byteArraySeeds() {
  const std::vector<std::pair<std::string, std::string>> contents = {
      {"empty", ""}, {"text", "Tarro Zedu saves its progress as text"}, {"zeros", std::string(5000, '\0')}};
  for (const auto& [name, content] : contents) {
    auto a = make<platform::utils::ByteArray>();
    a->writeUTFBytes(content);
    a->compress();
    put("UncompressFuzz", name + ".z", a->data);
  }
  // Programs for ByteArrayFuzz: an operation byte, then its operands.
  put("ByteArrayFuzz", "numbers.ops", {3, 0x12, 0x34, 0x56, 0x78, 6, 0x40, 0x09, 0x21, 0xFB, 0x54, 0x44, 0x2D, 0x18,
                                        22, 0, 0, 0, 0, 12, 15, 8, 24, 1, 13});
  put("ByteArrayFuzz", "text.ops", {16, 0, 3, 'a', 'b', 'c', 22, 0, 0, 0, 0, 17, 18, 0, 2, 'x', 'y', 19, 0, 0, 0, 2});
  put("ByteArrayFuzz", "zlib.ops", {18, 0, 4, 'd', 'a', 't', 'a', 26, 27, 0, 1, 0, 0, 31, 28, 20, 1, 0, 0, 0, 0, 0,
                                     0, 0, 0, 21, 0, 0, 0, 0, 1, 0, 0, 0, 0});
  // A stream of 1 MiB of zeros inflated to its full size, then compressed and
  // inflated again far more often than an input's work allows.
  auto mib = make<platform::utils::ByteArray>();
  mib->set_length(1u << 20);
  mib->compress();
  const Bytes inflateAll = {27, 0x00, 0x0F, 0xFF, 0xFF};
  Bytes again = {18, static_cast<uint8_t>(mib->data.size() >> 8), static_cast<uint8_t>(mib->data.size())};
  again.insert(again.end(), mib->data.begin(), mib->data.end());
  again.insert(again.end(), inflateAll.begin(), inflateAll.end());
  for (int i = 0; i < 60; ++i) {
    again.push_back(26);
    again.insert(again.end(), inflateAll.begin(), inflateAll.end());
  }
  put("ByteArrayFuzz", "mib-compressed-over-and-over.ops", again);
}

// ---- PNGs: the encoder's RGBA, and hand-made files for the other types.

Bytes png(uint32_t width, uint32_t height, uint8_t depth, uint8_t colour, bool interlaced,
          std::vector<std::pair<std::string, Bytes>> chunks) {
  png_writer::PngPlan plan{width, height, depth, colour, interlaced, {}, std::move(chunks)};
  const std::size_t samples = std::size_t(width) * height * png_writer::channelsOf(colour);
  for (std::size_t i = 0; i < samples; ++i) plan.samples.push_back(uint16_t((i * 37) % (1u << depth)));
  return png_writer::makePng(plan);
}

void pngSeeds() {
  std::vector<uint32_t> pixels(6 * 5);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint32_t(i * 0x01020304u) | (i % 3 ? 0xFF000000u : 0x80000000u);
  put("PngFuzz", "rgba.png", platform::display::PngCodec::encode(pixels.data(), 6, 5));
  const Bytes palette = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
  put("PngFuzz", "grey1.png", png(9, 3, 1, 0, false, {}));
  put("PngFuzz", "grey16_interlaced.png", png(9, 9, 16, 0, true, {{"gAMA", {0, 0, 0xB1, 0x8F}}}));
  put("PngFuzz", "grey_alpha.png", png(4, 4, 8, 4, false, {}));
  put("PngFuzz", "palette_trns.png", png(5, 4, 1, 3, false, {{"PLTE", palette}, {"tRNS", {0, 128}}}));
  put("PngFuzz", "rgb16_trns.png", png(3, 3, 16, 2, false, {{"tRNS", {0, 1, 0, 2, 0, 3}}}));
  put("PngFuzz", "rgb_text.png", png(4, 2, 8, 2, true, {{"tEXt", {'T', 'i', 't', 'l', 'e', 0, 'x'}}, {"sRGB", {0}}}));
}

// ---- Ogg Vorbis at other rates and channel counts than the game's sounds.

Bytes vorbis(int channels, long rate, double seconds) {
  std::vector<float> samples;
  for (long i = 0; i < static_cast<long>(seconds * rate); ++i)
    for (int c = 0; c < channels; ++c) samples.push_back(0.5f * static_cast<float>(std::sin(0.05 * i * (c + 1))));
  return sfx::encodeOgg(samples, channels, rate, {0.1f, 7, "seed"});
}

void oggSeeds() {
  put("OggFuzz", "stereo_22050.ogg", vorbis(2, 22050, 0.2));
  put("OggFuzz", "mono_8000.ogg", vorbis(1, 8000, 0.3));
  put("OggFuzz", "three_48000.ogg", vorbis(3, 48000, 0.1));
}

}  // namespace

// ---- The game's save text, plain and as its field stores it (the mode byte
// first, see SaveTextFuzz.cpp).

void saveSeeds() {
  const std::string texts[] = {"{tries => 12, time => 93.5, star1 => false}",
                               "{completion => 37, a => [1,2,3], b => [], c => [[1,2],3]}", "{}"};
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    Bytes text(texts[i].begin(), texts[i].end());
    Bytes plain{0};
    plain.insert(plain.end(), text.begin(), text.end());
    put("SaveTextFuzz", "text" + std::to_string(i) + ".save", plain);
    auto field = make<platform::utils::ByteArray>();
    field->writeUTF(texts[i]);
    field->compress();
    Bytes stored{1};
    stored.insert(stored.end(), field->data.begin(), field->data.end());
    put("SaveTextFuzz", "field" + std::to_string(i) + ".save", stored);
  }
  Bytes unclosed{2};
  for (char c : std::string("{a => [1,2, b => ]3[}")) unclosed.push_back(uint8_t(c));
  put("SaveTextFuzz", "unclosed.save", unclosed);
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds CORPUS_FOLDER\n");
    return 2;
  }
  root = argv[1];
  slotSeeds();
  byteArraySeeds();
  pngSeeds();
  oggSeeds();
  saveSeeds();
  return 0;
}
