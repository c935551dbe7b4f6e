/*
 * Checks the byte buffer against exact contents: typed reads and writes in both byte orders,
 * growth, copying, compression, and loading from files and embedded resources. Reads and writes
 * work at a shared position that they move forward, so tests that write first set it back before
 * reading. A rule runs through the failure cases: an operation that raises leaves both the
 * contents and the position as they were. The helper raised() turns an error into its message, so
 * a table of cases can compare texts.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/Context.h"
#include "platform/PlatformError.h"
#include "platform/assets/EmbeddedResources.h"
#include "platform/display/BitmapData.h"
#include "platform/utils/ByteArray.h"
#include "runtime/Dynamic.h"

using platform::make;
using platform::PlatformError;
using platform::Ref;
using platform::utils::ByteArray;
using platform::utils::Endian;
using Bytes = std::vector<uint8_t>;

namespace {

Ref<ByteArray> arrayOf(const Bytes& bytes) { return ByteArray::fromBytes(bytes); }

// Gives a fixed text if nothing was raised, so a missing error shows up as a mismatch. Exceptions
// of other types pass through and fail the test.
std::string raised(const std::function<void()>& f) {
  try {
    f();
  } catch (const PlatformError& e) {
    return e.message();
  }
  return "(nothing raised)";
}

}  // namespace

// Integers keep their low bits: 0x1FF is written as the byte 0xFF and 0x51234 as the short 0x1234.
// In writeUTF the two-byte count follows the byte order and counts bytes, not characters, so the
// two characters of the "utf" case have the count 3. Single bytes and the text itself are the same
// in both orders.
TEST(ByteArray, WritesInEitherByteOrder) {
  struct Case {
    const char* name;
    std::function<void(ByteArray&)> write;
    Bytes big, little;
  };
  const Case cases[] = {
      {"boolean", [](ByteArray& b) { b.writeBoolean(true), b.writeBoolean(false); }, {1, 0}, {1, 0}},
      {"byte", [](ByteArray& b) { b.writeByte(-1), b.writeByte(0x1FF); }, {0xFF, 0xFF}, {0xFF, 0xFF}},
      {"short", [](ByteArray& b) { b.writeShort(0x51234); }, {0x12, 0x34}, {0x34, 0x12}},
      {"int", [](ByteArray& b) { b.writeInt(-2); }, {0xFF, 0xFF, 0xFF, 0xFE}, {0xFE, 0xFF, 0xFF, 0xFF}},
      {"uint", [](ByteArray& b) { b.writeUnsignedInt(0xDEADBEEF); }, {0xDE, 0xAD, 0xBE, 0xEF},
       {0xEF, 0xBE, 0xAD, 0xDE}},
      {"float", [](ByteArray& b) { b.writeFloat(1.5); }, {0x3F, 0xC0, 0, 0}, {0, 0, 0xC0, 0x3F}},
      {"double", [](ByteArray& b) { b.writeDouble(-2); }, {0xC0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0xC0}},
      {"utf", [](ByteArray& b) { b.writeUTF("h\xC3\xA9"); }, {0, 3, 'h', 0xC3, 0xA9}, {3, 0, 'h', 0xC3, 0xA9}},
      {"utfBytes", [](ByteArray& b) { b.writeUTFBytes("ab"); }, {'a', 'b'}, {'a', 'b'}},
  };
  for (const Case& c : cases) {
    auto big = make<ByteArray>();
    // A new array is big-endian, so the first half of each case needs no setting.
    EXPECT_EQ(big->get_endian(), Endian::BIG_ENDIAN);
    c.write(*big);
    EXPECT_EQ(big->data, c.big) << c.name;
    EXPECT_EQ(big->get_position(), c.big.size()) << c.name;
    auto little = make<ByteArray>();
    little->set_endian(Endian::LITTLE_ENDIAN);
    c.write(*little);
    EXPECT_EQ(little->data, c.little) << c.name;
  }
}

// Values are read in the order they were written, since nothing in the bytes marks their type. The
// same bits are written twice and read once signed and once unsigned: 0xFE is -2 or 254, and -3 is
// also 65536 - 3 = 65533.
TEST(ByteArray, ReadsBackSignedAndUnsigned) {
  for (Endian e : {Endian::BIG_ENDIAN, Endian::LITTLE_ENDIAN}) {
    auto b = make<ByteArray>();
    b->set_endian(e);
    b->writeByte(0xFE);
    b->writeByte(0xFE);
    b->writeShort(-3);
    b->writeShort(-3);
    b->writeInt(INT32_MIN);
    b->writeUnsignedInt(0xFFFFFFFF);
    b->writeFloat(0.1);
    b->writeDouble(0.1);
    b->writeBoolean(true);
    b->writeByte(7);
    b->writeUTF("text");
    b->set_position(0);
    EXPECT_EQ(b->readByte(), -2);
    EXPECT_EQ(b->readUnsignedByte(), 254);
    EXPECT_EQ(b->readShort(), -3);
    EXPECT_EQ(b->readUnsignedShort(), 65533);
    EXPECT_EQ(b->readInt(), INT32_MIN);
    EXPECT_EQ(b->readUnsignedInt(), 0xFFFFFFFFu);
    // Writing narrowed the value to single precision, so it comes back as the nearest float and
    // not as 0.1.
    EXPECT_EQ(b->readFloat(), double(0.1f));
    EXPECT_EQ(b->readDouble(), 0.1);
    EXPECT_TRUE(b->readBoolean());
    EXPECT_TRUE(b->readBoolean());  // any non-zero byte
    EXPECT_EQ(b->readUTF(), "text");
    EXPECT_EQ(b->get_bytesAvailable(), 0u);
  }
}

// Each case is at least one byte short of what its read needs. The "utf text" case is the subtle
// one: the count 3 can be read but only two bytes follow, so the position must return to before
// the count, to 1 and not 3.
TEST(ByteArray, ReadsPastTheEndRaiseAndKeepThePosition) {
  struct Case {
    const char* name;
    Bytes content;
    std::function<void(ByteArray&)> read;
  };
  const Case cases[] = {
      {"boolean", {}, [](ByteArray& b) { b.readBoolean(); }},
      {"byte", {}, [](ByteArray& b) { b.readByte(); }},
      {"unsignedByte", {}, [](ByteArray& b) { b.readUnsignedByte(); }},
      {"short", {1}, [](ByteArray& b) { b.readShort(); }},
      {"unsignedShort", {1}, [](ByteArray& b) { b.readUnsignedShort(); }},
      {"int", {1, 2, 3}, [](ByteArray& b) { b.readInt(); }},
      {"unsignedInt", {1, 2, 3}, [](ByteArray& b) { b.readUnsignedInt(); }},
      {"float", {1, 2, 3}, [](ByteArray& b) { b.readFloat(); }},
      {"double", {1, 2, 3, 4, 5, 6, 7}, [](ByteArray& b) { b.readDouble(); }},
      {"utf count", {0}, [](ByteArray& b) { b.readUTF(); }},
      {"utf text", {0, 3, 'a', 'b'}, [](ByteArray& b) { b.readUTF(); }},
      {"utfBytes", {'a', 'b'}, [](ByteArray& b) { b.readUTFBytes(3); }},
      {"bytes", {'a', 'b'}, [](ByteArray& b) { b.readBytes(make<ByteArray>(), 0, 3); }},
  };
  for (const Case& c : cases) {
    // Read from one byte in, so that "unchanged" is not simply 0.
    Bytes content{9};
    content.insert(content.end(), c.content.begin(), c.content.end());
    auto b = arrayOf(content);
    b->set_position(1);
    EXPECT_EQ(raised([&] { c.read(*b); }), "ByteArray: end of data") << c.name;
    EXPECT_EQ(b->get_position(), 1u) << c.name;
    EXPECT_EQ(b->data, content) << c.name;
  }
  // A position past the end reads nothing, and says so.
  auto b = arrayOf({1, 2});
  // Setting a position past the end is allowed. The number of available bytes must then be 0; a
  // plain unsigned 2 - 10 would wrap to a huge number.
  b->set_position(10);
  EXPECT_EQ(b->get_bytesAvailable(), 0u);
  EXPECT_EQ(raised([&] { b->readByte(); }), "ByteArray: end of data");
  EXPECT_EQ(b->get_position(), 10u);
}

// Found by the fuzzer: a zero-length read at a position past the end of an
// empty array formed a pointer from null (the sanitizers abort on it).
TEST(ByteArray, ZeroLengthReadsAnywhereReturnNothing) {
  const struct {
    Bytes content;
    uint32_t position;
  } cases[] = {{{}, 0}, {{}, 12}, {{1, 2, 3, 4}, 4}, {{1, 2, 3, 4}, 12}};
  for (const auto& c : cases) {
    auto b = arrayOf(c.content);
    b->set_position(c.position);
    EXPECT_EQ(b->readUTFBytes(0), "") << c.position;
    auto dest = arrayOf({7});
    b->readBytes(dest, 0, 0);  // 0 means all available: none here
    // The offset lies beyond the one byte of `dest`, but with nothing to copy it must not be
    // padded up to that offset.
    b->readBytes(dest, 5, 0);
    EXPECT_EQ(dest->data, (Bytes{7})) << c.position;
    EXPECT_EQ(b->get_position(), c.position);
    EXPECT_EQ(b->data, c.content);
  }
}

// Length and position are independent: growing appends zeros, and shrinking to 1 leaves the
// position at 2, past the end. A write past the end first fills the gap, so writing at 4 into one
// byte puts zeros at 1 to 3.
TEST(ByteArray, LengthAndPositionGrowWithZeros) {
  auto b = arrayOf({1, 2, 3});
  b->set_position(2);
  b->set_length(5);
  EXPECT_EQ(b->data, (Bytes{1, 2, 3, 0, 0}));
  EXPECT_EQ(b->get_position(), 2u);
  EXPECT_EQ(b->get_bytesAvailable(), 3u);
  b->set_length(1);
  EXPECT_EQ(b->data, (Bytes{1}));
  EXPECT_EQ(b->get_position(), 2u);
  EXPECT_EQ(b->get_bytesAvailable(), 0u);
  b->set_position(4);
  b->writeByte(7);
  EXPECT_EQ(b->data, (Bytes{1, 0, 0, 0, 7}));
  EXPECT_EQ(b->get_position(), 5u);
  b->set_position(1);
  b->writeShort(0x0809);  // overwrites in the middle
  EXPECT_EQ(b->data, (Bytes{1, 8, 9, 0, 7}));
  // The length 5 is given because the text holds a zero byte, at which a plain literal would end.
  EXPECT_EQ(b->toString(), std::string("\x01\x08\x09\x00\x07", 5));
  b->clear();
  EXPECT_EQ(b->get_length(), 0u);
  EXPECT_EQ(b->get_position(), 0u);
}

// 65535 is the largest count two bytes can hold, and with them the array is 65537 long. One byte
// more must be refused before the count is written, so the array keeps its single byte.
TEST(ByteArray, WriteUTFAcceptsAtMost65535Bytes) {
  auto b = make<ByteArray>();
  b->writeUTF(std::string(65535, 'x'));
  EXPECT_EQ(b->get_length(), 65537u);
  EXPECT_EQ(b->data[0], 0xFF);
  EXPECT_EQ(b->data[1], 0xFF);
  b->set_position(0);
  EXPECT_EQ(b->readUTF().size(), 65535u);

  auto c = arrayOf({5});
  c->set_position(1);
  EXPECT_EQ(raised([&] { c->writeUTF(std::string(65536, 'x')); }), "ByteArray: string too long");
  EXPECT_EQ(c->data, (Bytes{5}));
  EXPECT_EQ(c->get_position(), 1u);
}

// For writeBytes the offset and length refer to the source, whose own position plays no part;
// without a length it copies to the end. A range past the end, here 4 + 2 of 5 bytes, raises
// before anything is appended.
TEST(ByteArray, WriteBytesAndReadBytes) {
  auto src = arrayOf({1, 2, 3, 4, 5});
  auto b = make<ByteArray>();
  b->writeBytes(src, 1, 2);
  b->writeBytes(src, 3);  // to the end
  EXPECT_EQ(b->data, (Bytes{2, 3, 4, 5}));
  EXPECT_EQ(raised([&] { b->writeBytes(src, 4, 2); }), "ByteArray: end of data");
  EXPECT_EQ(b->data, (Bytes{2, 3, 4, 5}));
  // Source and target are one array here, so its length must be taken before it grows, and the
  // bytes must survive a move of the storage.
  b->writeBytes(b);  // itself, appended
  EXPECT_EQ(b->data, (Bytes{2, 3, 4, 5, 2, 3, 4, 5}));

  auto dest = arrayOf({9});
  dest->set_position(1);
  b->set_position(5);
  // From position 5 the bytes 3, 4, 5 remain. They go to offset 2, and index 1, which `dest` did
  // not have, becomes 0. Only the position of the array read from moves.
  b->readBytes(dest, 2);  // all available, at offset 2
  EXPECT_EQ(dest->data, (Bytes{9, 0, 3, 4, 5}));
  EXPECT_EQ(dest->get_position(), 1u);
  EXPECT_EQ(b->get_position(), 8u);
  b->set_position(0);
  EXPECT_EQ(b->readUTFBytes(3), std::string("\x02\x03\x04"));
}

TEST(ByteArray, CompressUsesLevel8AndRoundTrips) {
  std::string text;
  for (int i = 0; i < 500; ++i) text += "line " + std::to_string(i) + "\n";
  auto b = make<ByteArray>();
  b->writeUTF(text);
  b->set_position(3);  // compress takes the whole content, whatever the position
  b->compress();
  ASSERT_GE(b->get_length(), 2u);
  EXPECT_EQ(b->data[0], 0x78);
  // zlib writes this second header byte for levels 7 to 9; the default level would give 0x9C.
  EXPECT_EQ(b->data[1], 0xDA);
  EXPECT_LT(b->get_length(), text.size());
  // After compress the position is at the end, after uncompress at 0, so the text can be read back
  // at once.
  EXPECT_EQ(b->get_position(), b->get_length());
  b->uncompress();
  EXPECT_EQ(b->get_position(), 0u);
  EXPECT_EQ(b->readUTF(), text);

  // An empty array must compress to a real stream, because uncompressing no bytes at all is an
  // error.
  auto empty = make<ByteArray>();
  empty->compress();
  empty->uncompress();
  EXPECT_EQ(empty->get_length(), 0u);
}

// Each damaged input comes from one good stream of 1000 bytes, or from a stream that expands to
// one byte over the default limit. The output has to be complete and verified before it replaces
// the contents, or a failure found late, such as a wrong check value, would leave them half
// changed.
TEST(ByteArray, FailedUncompressChangesNothing) {
  auto zipped = [](const Bytes& plain) {
    auto b = arrayOf(plain);
    b->compress();
    return b->data;
  };
  Bytes good = zipped(Bytes(1000, 'a'));
  Bytes damaged = good;
  damaged[2] ^= 0xFF;  // the first deflate block header
  Bytes badCheck = good;
  badCheck.back() ^= 0x01;  // the Adler-32 trailer
  // Cuts into the four-byte trailer: the data is all there, but its check value is not.
  Bytes truncated(good.begin(), good.end() - 3);
  Bytes trailing = good;
  trailing.push_back(0);
  // A second valid stream after the first is refused just like a stray byte; it is not joined on.
  Bytes twoStreams = good;
  twoStreams.insert(twoStreams.end(), good.begin(), good.end());
  Bytes big = zipped(Bytes(ByteArray::DEFAULT_UNCOMPRESS_LIMIT + 1, 0));

  struct Case {
    const char* name;
    Bytes content;
    uint32_t limit;
  };
  const Case cases[] = {
      {"damaged", damaged, ByteArray::DEFAULT_UNCOMPRESS_LIMIT},
      {"bad check value", badCheck, ByteArray::DEFAULT_UNCOMPRESS_LIMIT},
      {"truncated", truncated, ByteArray::DEFAULT_UNCOMPRESS_LIMIT},
      {"header only", Bytes{0x78, 0xDA}, ByteArray::DEFAULT_UNCOMPRESS_LIMIT},
      {"empty", Bytes{}, ByteArray::DEFAULT_UNCOMPRESS_LIMIT},
      {"not zlib", Bytes{'h', 'e', 'l', 'l', 'o'}, ByteArray::DEFAULT_UNCOMPRESS_LIMIT},
      {"trailing byte", trailing, ByteArray::DEFAULT_UNCOMPRESS_LIMIT},
      {"two streams", twoStreams, ByteArray::DEFAULT_UNCOMPRESS_LIMIT},
      {"over the default limit", big, ByteArray::DEFAULT_UNCOMPRESS_LIMIT},
      {"one byte over a small limit", good, 999},
  };
  for (const Case& c : cases) {
    auto b = arrayOf(c.content);
    // Not 0, so that an uncompress which rewinds before failing is noticed.
    b->set_position(1);
    std::string message = raised([&] { b->uncompress(c.limit); });
    // Compares only the start of the message, as the rest may differ with the cause.
    EXPECT_EQ(message.rfind("ByteArray: cannot uncompress: ", 0), 0u) << c.name << ": " << message;
    EXPECT_EQ(b->data, c.content) << c.name;
    EXPECT_EQ(b->get_position(), 1u) << c.name;
  }
  // Exactly at the limit is fine.
  auto b = arrayOf(good);
  b->uncompress(1000);
  EXPECT_EQ(b->data, Bytes(1000, 'a'));
}

// The comparisons are of references, so the value must hold this very array and not an equal copy.
TEST(ByteArray, ADynamicValueHoldsItAsBytes) {
  auto b = arrayOf({1, 2});
  runtime::Dynamic v(b);
  EXPECT_EQ(v.kind(), runtime::Dynamic::Kind::Bytes);
  EXPECT_EQ(v.asBytes(), b);
  EXPECT_EQ(v.as<ByteArray>(), b);
}

// A path may name anything: only a regular file is read, never waited on, and
// never past the limit (a device like /dev/zero has no end).
TEST(ByteArray, ReadFileTakesOnlyRegularFilesWithinItsLimit) {
  // The process id keeps test programs running at the same time from using each other's files.
  const std::string base = testing::TempDir() + "bytearray-" + std::to_string(getpid());
  const std::string fifo = base + ".fifo", large = base + ".large";
  // Opening a FIFO for reading normally waits for a writer, and none ever comes here.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  {
    std::ofstream out(large, std::ios::binary);
  }
  // Extends the empty file to one byte over the limit without writing any data.
  ASSERT_EQ(truncate(large.c_str(), off_t(ByteArray::READ_FILE_LIMIT) + 1), 0);  // sparse
  const std::pair<std::string, std::string> cases[] = {
      {"/dev/zero", "ByteArray: cannot read file: not a regular file: /dev/zero"},
      {fifo, "ByteArray: cannot read file: not a regular file: " + fifo},
      {testing::TempDir(), "ByteArray: cannot read file: not a regular file: " + testing::TempDir()},
      {large, "ByteArray: cannot read file: larger than 64 MiB: " + large},
  };
  // The default action of SIGALRM ends the process, and the alarm is cancelled after the loop so
  // that it cannot strike a later test. Each path is also given to BitmapData::load, which must
  // refuse it with the same message.
  alarm(20);  // a read that blocks ends the test program instead of hanging it
  for (const auto& [file, message] : cases) {
    const std::string& path = file;  // lambdas cannot capture a structured binding in C++20
    EXPECT_EQ(raised([&] { ByteArray::readFile(path); }), message);
    EXPECT_EQ(raised([&] { platform::display::BitmapData::load(path); }), message) << path;
  }
  alarm(0);
  std::remove(fifo.c_str());
  std::remove(large.c_str());
  platform::Context::stop();
}

TEST(ByteArray, FromFileAndFromResource) {
  std::string path = testing::TempDir() + "bytearray-" + std::to_string(getpid()) + ".bin";
  {
    std::ofstream out(path, std::ios::binary);
    // The count 4 is needed because the data starts with a zero byte.
    out.write("\x00\x01\xFFz", 4);
  }
  auto f = ByteArray::readFile(path);
  EXPECT_EQ(f->data, (Bytes{0, 1, 0xFF, 'z'}));
  EXPECT_EQ(f->get_position(), 0u);
  std::remove(path.c_str());
  EXPECT_THROW(ByteArray::readFile(path), PlatformError);

  platform::Context::stop();
  static const unsigned char blob[] = {4, 5, 6};
  static const platform::assets::ResourceEntry entries[] = {{"blob", blob, sizeof blob}};
  platform::assets::EmbeddedResources::addTable({entries, 1});
  auto r = ByteArray::fromResource("blob");
  EXPECT_EQ(r->data, (Bytes{4, 5, 6}));
  // The position starts at 0, so this overwrites the first byte, the 4, of the array; the same
  // byte of `blob` must still be 4.
  r->writeByte(1);  // a copy: the resource stays as it was
  EXPECT_EQ(blob[0], 4);
  EXPECT_EQ(raised([] { ByteArray::fromResource("missing"); }), "Resource not found: missing");
  platform::Context::stop();
}
