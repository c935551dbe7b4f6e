/*
 * Feeds PNG files made in memory to the decoder and compares the resulting pixels with values
 * known in advance. A PngPlan describes an image, makePng turns it into bytes, decode sends them
 * through ByteArray into a BitmapData, and pixelsOf reads the result back for comparison. Refused
 * input is built by damaging a good file or by describing an image beyond the limits, and
 * decodeError turns the exception into text. Decoded images are also kept in a cache shared
 * through the Context, so the fixture stops the Context after each test. The last test goes the
 * other way, from a bitmap to bytes and to a file on disk.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Context.h"
#include "platform/PlatformError.h"
#include "platform/display/BitmapData.h"
#include "platform/display/PngCodec.h"
#include "platform/utils/ByteArray.h"
#include "support/PngWriter.h"

using platform::make;
using platform::PlatformError;
using platform::Ref;
using platform::display::BitmapData;
using platform::utils::ByteArray;
using Bytes = std::vector<uint8_t>;
using png_writer::channelsOf;
using png_writer::chunk;
using png_writer::makePng;
using png_writer::PngPlan;
using png_writer::put32;

// The fixture bears the codec's name, which another file of the folder's unity
// batch brings to the top level with its using-directive: a namespace of its
// own keeps the name ours.
namespace {
namespace codec_test {

// Goes row by row from the top, the order in which a plan lists its samples, so the two can be
// compared directly. Values are 0xAARRGGBB.
std::vector<uint32_t> pixelsOf(const BitmapData& b) {
  std::vector<uint32_t> out;
  for (int32_t y = 0; y < b.get_height(); ++y)
    for (int32_t x = 0; x < b.get_width(); ++x) out.push_back(b.getPixel32(x, y));
  return out;
}

Ref<BitmapData> decode(const Bytes& png) { return BitmapData::fromBytes(ByteArray::fromBytes(png)); }

// Success gives a text that matches no error message, so an image accepted by mistake fails the
// comparison. Exceptions of other types pass through and fail the test.
std::string decodeError(const Bytes& png) {
  try {
    decode(png);
  } catch (const PlatformError& e) {
    return e.message();
  }
  return "(decoded)";
}

// Without the stop, an image cached by one test could answer for the same bytes in another, and
// would count towards cachedBytes.
class PngCodec : public testing::Test {
 protected:
  void TearDown() override { platform::Context::stop(); }  // drops the decode cache
};

TEST_F(PngCodec, StoredValuesComeOutUnchangedWhateverTheColourChunks) {
  PngPlan s;
  s.width = 3;
  // Samples are red, green, blue, alpha: 10, 20, 30, 40 must come out as 0x280A141E. The second
  // pixel has alpha 1, where a detour through premultiplied colour would ruin the 128, leaving
  // about 0.5 to round.
  s.samples = {10, 20, 30, 40, 255, 128, 0, 1, 200, 100, 50, 255};
  Bytes gama;
  put32(gama, 45455);
  Bytes chrm;
  for (uint32_t v : {31270u, 32900u, 64000u, 33000u, 30000u, 60000u, 15000u, 6000u}) put32(chrm, v);
  s.chunks = {{"gAMA", gama}, {"cHRM", chrm}, {"sRGB", {0}}};
  auto b = decode(makePng(s));
  EXPECT_TRUE(b->get_transparent());
  EXPECT_EQ(pixelsOf(*b), (std::vector<uint32_t>{0x280A141E, 0x01FF8000, 0xFFC86432}));
  // A strong gamma alone changes nothing either.
  put32(gama = {}, 100000);
  s.chunks = {{"gAMA", gama}};
  EXPECT_EQ(pixelsOf(*decode(makePng(s))), (std::vector<uint32_t>{0x280A141E, 0x01FF8000, 0xFFC86432}));
}

TEST_F(PngCodec, EveryLayoutExpandsToStraightARGB) {
  const Bytes palette{255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9};
  // The plans give width, height, bit depth, PNG colour type, interlacing, samples and extra
  // chunks. In the first case tRNS has two entries for four colours, so the last two stay opaque,
  // while the entry with alpha 0 still keeps its green.
  struct Case {
    const char* name;
    PngPlan plan;
    std::vector<uint32_t> expected;
  };
  // Low-depth grey is stretched to the full range, so 5 of 15 becomes 5 * 17 = 0x55, whereas
  // palette samples are indices and are not scaled. Five 2-bit samples need a second byte, and
  // each row of the 3-wide 1-bit image starts on a new byte. For 16 bits the value is divided by
  // 257: 0x12FF is 4863, and 4863 / 257 is about 18.9, which rounds to 0x13.
  const Case cases[] = {
      {"palette with transparency",
       {4, 1, 8, 3, false, {0, 1, 2, 3}, {{"PLTE", palette}, {"tRNS", {0x80, 0x00}}}},
       {0x80FF0000, 0x0000FF00, 0xFF0000FF, 0xFF090909}},
      {"2-bit palette", {5, 1, 2, 3, false, {3, 2, 1, 0, 3}, {{"PLTE", palette}}},
       {0xFF090909, 0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFF090909}},
      {"1-bit grey", {3, 2, 1, 0, false, {0, 1, 0, 1, 1, 0}, {}},
       {0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000}},
      {"4-bit grey", {2, 1, 4, 0, false, {5, 15}, {}}, {0xFF555555, 0xFFFFFFFF}},
      {"8-bit grey with a transparent value", {2, 1, 8, 0, false, {0x20, 0x21}, {{"tRNS", {0, 0x20}}}},
       {0x00202020, 0xFF212121}},
      {"grey and alpha", {1, 1, 8, 4, false, {0x40, 0x80}, {}}, {0x80404040}},
      {"RGB", {2, 1, 8, 2, false, {1, 2, 3, 4, 5, 6}, {}}, {0xFF010203, 0xFF040506}},
      // 16-bit samples are scaled (0x12FF -> 0x13), not cut (0x12).
      {"16-bit RGB", {1, 1, 16, 2, false, {0x12FF, 0xFFFF, 0x0000}, {}}, {0xFF13FF00}},
      {"16-bit RGBA", {1, 1, 16, 6, false, {0x8080, 0x0101, 0xFEFE, 0x4040}, {}}, {0x408001FE}},
      {"16-bit grey", {1, 1, 16, 0, false, {0xABAB}, {}}, {0xFFABABAB}},
  };
  for (const Case& c : cases) {
    auto b = decode(makePng(c.plan));
    EXPECT_EQ(b->get_width(), int32_t(c.plan.width)) << c.name;
    EXPECT_EQ(pixelsOf(*b), c.expected) << c.name;
  }
}

TEST_F(PngCodec, InterlacedImagesMatchTheirPlainTwins) {
  for (uint8_t colourType : {uint8_t(6), uint8_t(0)}) {
    PngPlan s;
    // Interlacing works in blocks of 8 by 8, so 11 by 9 leaves cut-off blocks at the right and
    // bottom edges, where the passes have uneven sizes.
    s.width = 11;
    s.height = 9;
    s.colourType = colourType;
    int channels = channelsOf(colourType);
    std::vector<uint32_t> expected;
    for (uint32_t i = 0; i < s.width * s.height; ++i) {
      // The first channel is the pixel's index, at most 98, so a pixel put in the wrong place
      // shows up; the others wrap at 256. Pixel 1 is 1, 3, 254, 8, which gives 0x080103FE in
      // colour and 0xFF010101 in grey.
      uint8_t v[4] = {uint8_t(i), uint8_t(i * 3), uint8_t(255 - i), uint8_t(i * 7 + 1)};
      for (int c = 0; c < channels; ++c) s.samples.push_back(v[c]);
      expected.push_back(colourType == 6 ? uint32_t(v[3]) << 24 | v[0] << 16 | v[1] << 8 | v[2]
                                         : 0xFF000000u | v[0] * 0x010101u);
    }
    s.interlaced = true;
    EXPECT_EQ(pixelsOf(*decode(makePng(s))), expected) << int(colourType);
    s.interlaced = false;
    EXPECT_EQ(pixelsOf(*decode(makePng(s))), expected) << int(colourType);
  }
}

TEST_F(PngCodec, DamagedInputsRaiseAndLeaveTheBitmapAlone) {
  PngPlan s;
  s.width = 4;
  s.height = 4;
  s.samples.assign(64, 0x55);
  const Bytes good = makePng(s);
  Bytes badCrc = good;
  // The end chunk takes the last 12 bytes and the data chunk's CRC the 4 before it, so 20 from the
  // end is still data and no longer fits its checksum.
  badCrc[good.size() - 20] ^= 0xFF;  // inside the image data
  Bytes badHeader = good;
  // The signature takes 8 bytes and the header chunk's length and type 8 more, so the width starts
  // at 16, high byte first. Clearing its low byte turns 4 into 0. The depth follows width and
  // height, at 16 + 8 = 24.
  badHeader[16 + 3] = 0;  // width 0
  Bytes badDepth = good;
  badDepth[24] = 7;
  const std::pair<const char*, Bytes> cases[] = {
      {"empty", {}},
      {"not a PNG", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}},
      {"signature only", Bytes(good.begin(), good.begin() + 8)},
      {"truncated", Bytes(good.begin(), good.begin() + good.size() / 2)},
      {"no end chunk", Bytes(good.begin(), good.end() - 12)},
      {"damaged data", badCrc},
      {"zero width", badHeader},
      {"bad depth", badDepth},
  };
  // Differs from the good image in size, transparency and colour, so a failed decode that had
  // already changed any of them would be noticed.
  auto target = make<BitmapData>(2, 1, false, 0xFF123456);
  for (const auto& [name, bytes] : cases) {
    EXPECT_EQ(decodeError(bytes), "BitmapData: cannot decode image") << name;
    EXPECT_THROW(target->replaceWithEncoded(ByteArray::fromBytes(bytes)), PlatformError) << name;
    EXPECT_EQ(target->get_width(), 2);
    EXPECT_FALSE(target->get_transparent());
    EXPECT_EQ(target->getPixel32(1, 0), 0xFF123456u);
  }
  EXPECT_THROW(target->replaceWithEncoded(nullptr), PlatformError);
  // After the failures the same bitmap still accepts a good image and takes over its size,
  // transparency and pixels.
  target->replaceWithEncoded(ByteArray::fromBytes(good));
  EXPECT_EQ(target->get_width(), 4);
  EXPECT_TRUE(target->get_transparent());
  EXPECT_EQ(target->getPixel32(3, 3), 0x55555555u);
}

TEST_F(PngCodec, SizeLimits) {
  // Valid 1-bit grey images, so that only their size can make them fail.
  auto grey = [](uint32_t w, uint32_t h) {
    PngPlan s;
    s.width = w;
    s.height = h;
    s.depth = 1;
    s.colourType = 0;
    return makePng(s);
  };
  // A side of 16384 is the largest accepted. The last case keeps both sides within that limit, but
  // 8193 * 8192 is 2^26 + 8192 pixels, so only the area rule can refuse it.
  EXPECT_EQ(decode(grey(16384, 2))->getPixel32(16383, 1), 0xFF000000u);
  EXPECT_EQ(decode(grey(2, 16384))->get_height(), 16384);
  EXPECT_EQ(decodeError(grey(16385, 1)), "BitmapData: cannot decode image");
  EXPECT_EQ(decodeError(grey(1, 16385)), "BitmapData: cannot decode image");
  EXPECT_EQ(decodeError(grey(8193, 8192)), "BitmapData: cannot decode image");  // over 2^26 pixels
}

TEST_F(PngCodec, AncillaryChunksOverTheMemoryCapAreDropped) {
  PngPlan s;
  s.samples = {1, 2, 3, 4};
  // The chunk carries 2 MiB of text beside a single pixel; losing the text must not cost the
  // image.
  Bytes text(2 << 20, 'x');
  const char key[] = "Comment";
  text.insert(text.begin(), key, key + sizeof key);  // keyword and its terminator
  s.chunks = {{"tEXt", text}};
  EXPECT_EQ(pixelsOf(*decode(makePng(s))), (std::vector<uint32_t>{0x04010203}));
}

// 1 MB of file holding a 1 by 1 image and a thousand compressed text chunks of
// a megabyte each: skipped unread, so the decode neither inflates a gigabyte
// nor keeps one (the benchmark HostileInputBench times it).
TEST_F(PngCodec, TextChunksAreSkippedUnread) {
  Bytes text(1 << 20, 'x');
  // compressBound is the most that zlib can need, so the buffer cannot be too small. compress2
  // reads zippedSize as the room available and writes back the length used, which is why the
  // vector is resized again afterwards. The 9 bytes in front are the keyword's 7, its terminator
  // and the method byte.
  uLongf zippedSize = compressBound(uLong(text.size()));
  Bytes ztxt{'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};  // keyword, its terminator, deflate
  ztxt.resize(ztxt.size() + zippedSize);
  compress2(ztxt.data() + 9, &zippedSize, text.data(), uLong(text.size()), 9);
  ztxt.resize(9 + zippedSize);
  PngPlan s;
  s.samples = {1, 2, 3, 4};
  for (int i = 0; i < 1000; ++i) s.chunks.push_back({i % 2 ? "zTXt" : "iTXt", ztxt});
  EXPECT_EQ(pixelsOf(*decode(makePng(s))), (std::vector<uint32_t>{0x04010203}));
}

// Found by the fuzzer: a few bytes claiming a huge image had its pixels made
// before the data ran out. No deflate stream inflates more than 1032 times.
TEST_F(PngCodec, AnImageItsBytesCannotHoldIsRefused) {
  PngPlan s;
  // At 1 bit per pixel a row is 2048 bytes plus its filter byte, so the image needs 2049 * 1024 =
  // 2098176 bytes once inflated.
  s.width = 16384;
  s.height = 1024;
  s.depth = 1;
  s.colourType = 0;
  Bytes png = makePng(s);  // compressed as far as deflate goes, and still decoded
  EXPECT_EQ(decode(png)->getPixel32(16383, 1023), 0xFF000000u);
  // Clears the cache, so the refusal below does not depend on anything kept from the successful
  // decode.
  platform::Context::stop();
  Bytes claim = png;
  claim.resize(33);  // signature and header only
  // The data starts at 41, after the 33 bytes kept above and the chunk's own length and type. A
  // thousand bytes can inflate to at most 1032000, about half of what the header claims.
  chunk(claim, "IDAT", Bytes(png.begin() + 41, png.begin() + 41 + 1000));
  chunk(claim, "IEND", {});
  EXPECT_EQ(decodeError(claim), "BitmapData: cannot decode image");
}

// The cache keeps what was decoded lately, within its budget.
TEST_F(PngCodec, TheDecodeCacheIsBounded) {
  using platform::display::PngCodec;
  std::vector<Bytes> images;
  for (uint32_t i = 0; i < 6; ++i) {
    PngPlan s;
    // The differing widths make six different files, so none is answered from the cache; together
    // they come to 48 MiB of pixels.
    s.width = 2048 + i;
    s.height = 1024;  // 8 MiB of pixels each
    images.push_back(makePng(s));
  }
  for (const Bytes& png : images) decode(png);
  EXPECT_LE(PngCodec::cachedBytes(), PngCodec::CACHE_BUDGET);
  // The lower bound shows that images are really kept; an empty cache would pass the check above.
  EXPECT_GT(PngCodec::cachedBytes(), PngCodec::CACHE_BUDGET / 2);
  const std::size_t held = PngCodec::cachedBytes();
  decode(images.back());  // a hit: nothing added, nothing dropped
  EXPECT_EQ(PngCodec::cachedBytes(), held);
  decode(images.front());  // dropped long ago: decoded and kept again
  EXPECT_LE(PngCodec::cachedBytes(), PngCodec::CACHE_BUDGET);
  PngPlan huge;
  huge.width = 4096;
  huge.height = 4096;  // 64 MiB: decoded, never kept
  EXPECT_EQ(decode(makePng(huge))->get_width(), 4096);
  EXPECT_LE(PngCodec::cachedBytes(), PngCodec::CACHE_BUDGET);
}

TEST_F(PngCodec, SameBytesTwiceGiveTwoIndependentBitmaps) {
  PngPlan s;
  s.width = 2;
  s.samples = {1, 2, 3, 4, 5, 6, 7, 8};
  // Differs from s in one sample only, the red of the first pixel, and must still count as another
  // image.
  PngPlan t = s;
  t.samples[0] = 9;
  const Bytes png = makePng(s);
  auto first = decode(png);
  auto second = decode(png);
  ASSERT_NE(first, second);
  EXPECT_NE(first->data(), second->data());
  // Writing to one bitmap must reach neither the other nor the cached pixels. The third decode of
  // the same bytes checks the latter.
  first->setPixel32(0, 0, 0);
  EXPECT_EQ(second->getPixel32(0, 0), 0x04010203u);
  EXPECT_EQ(decode(png)->getPixel32(0, 0), 0x04010203u);
  // Other bytes are other images.
  EXPECT_EQ(decode(makePng(t))->getPixel32(0, 0), 0x04090203u);
}

TEST_F(PngCodec, EncodeThenDecodeGivesThePixelsBack) {
  // The pattern gives the channels different slopes, so swapped channels or axes would show. At
  // (6, 4) the alpha is 6 * 37 + 4 * 11 = 266, which wraps to 10, and the pixel is 0x0A221E22.
  auto b = make<BitmapData>(7, 5, true, 0);
  for (int32_t y = 0; y < 5; ++y)
    for (int32_t x = 0; x < 7; ++x)
      b->setPixel32(x, y, uint32_t(x * 37 + y * 11) << 24 | uint32_t(x * 0x10305 + y * 0x70301));
  b->setPixel32(0, 0, 0x00ABCDEF);  // colour under alpha 0 survives
  Bytes png = b->encodePng();
  std::string text(png.begin(), png.end());
  // Colour chunks could lead other readers to alter the stored values, so the encoder must write
  // none. The string is built from a range and keeps zero bytes, so the search covers the whole
  // file.
  for (const char* name : {"gAMA", "sRGB", "iCCP", "cHRM"}) EXPECT_EQ(text.find(name), std::string::npos) << name;
  EXPECT_EQ(pixelsOf(*decode(png)), pixelsOf(*b));

  // The process id keeps test processes running at the same time from sharing a file.
  std::string path = testing::TempDir() + "png-" + std::to_string(getpid()) + ".png";
  // The stream is a temporary, closed and flushed at the end of this statement, so load finds the
  // complete file.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  EXPECT_EQ(pixelsOf(*BitmapData::load(path)), pixelsOf(*b));
  std::remove(path.c_str());
  try {
    // The file was just removed, so this must throw, and the message must name the path.
    BitmapData::load(path);
    ADD_FAILURE() << "a missing file loaded";
  } catch (const PlatformError& e) {
    EXPECT_EQ(e.message(), "ByteArray: cannot read file: " + path);
  }
  // A bitmap without pixels encodes to no bytes at all instead of raising an error.
  EXPECT_TRUE(make<BitmapData>(0, 0)->encodePng().empty());
}

}  // namespace codec_test
}  // namespace
