/*
 * Stores typed values in a growable byte vector and reads them back through one cursor, position_.
 * Numbers go through writeOrdered and readOrdered, which apply endian_; these, like the string and
 * bulk copies, get their memory from put and take, which check the range and advance the cursor.
 * Compressing and uncompressing replace the whole content and leave the cursor at its end or its
 * start. The static factories build a new array from memory, a resource or a file.
 */
#include "platform/utils/ByteArray.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/PlatformError.h"
#include "platform/assets/EmbeddedResources.h"
#include "platform/utils/LocalFile.h"
#include "runtime/Reflect.h"

namespace platform::utils {

const runtime::ClassInfo& ByteArray::staticClass() {
  static const runtime::ClassInfo info("platform.utils.ByteArray", &runtime::Bytes::staticClass());
  return info;
}

void ByteArray::set_length(uint32_t length) { data.resize(length); }

// The position may be set past the end, where the plain subtraction would wrap to a huge count;
// such a position has 0 bytes available.
uint32_t ByteArray::get_bytesAvailable() const {
  return position_ < data.size() ? static_cast<uint32_t>(data.size() - position_) : 0;
}

// The result points into data, so it holds only until the next resize; callers copy from it at
// once. The check comes before position_ moves, so a failed read consumes nothing.
const uint8_t* ByteArray::take(uint32_t n) {
  if (get_bytesAvailable() < n) throw PlatformError("ByteArray: end of data");
  // No pointer for nothing: the position may lie past the end, or the content
  // may have no storage at all.
  if (n == 0) return nullptr;
  const uint8_t* p = data.data() + position_;
  position_ += n;
  return p;
}

uint8_t* ByteArray::put(uint32_t n) {
  // Summed in 64 bits, because position_ + n can wrap in 32.
  uint64_t end = uint64_t(position_) + n;
  // The length is a 32-bit count; a write that would pass it cannot be kept.
  if (end > UINT32_MAX) throw PlatformError("ByteArray: end of data");
  // With 4 bytes held and the position at 10, writing 2 gives end = 12: the content grows to 12
  // bytes and bytes 4 to 9 become zero.
  if (end > data.size()) data.resize(end);
  uint8_t* p = data.data() + position_;
  position_ = static_cast<uint32_t>(end);
  return p;
}

// Stores the low n bytes of v. For v = 0x1234 and n = 2, big-endian shifts by 8 then 0 and stores
// 12 34; little-endian shifts by 0 then 8 and stores 34 12.
void ByteArray::writeOrdered(uint64_t v, uint32_t n) {
  uint8_t* p = put(n);
  for (uint32_t i = 0; i < n; ++i) {
    uint32_t shift = endian_ == Endian::BIG_ENDIAN ? 8 * (n - 1 - i) : 8 * i;
    p[i] = static_cast<uint8_t>(v >> shift);
  }
}

uint64_t ByteArray::readOrdered(uint32_t n) {
  const uint8_t* p = take(n);
  uint64_t v = 0;
  for (uint32_t i = 0; i < n; ++i) {
    uint32_t shift = endian_ == Endian::BIG_ENDIAN ? 8 * (n - 1 - i) : 8 * i;
    // Widened before the shift, since a byte promotes only to int, too narrow for the shift of 56
    // that an 8-byte read needs.
    v |= uint64_t(p[i]) << shift;
  }
  return v;
}

void ByteArray::writeBoolean(bool v) { writeOrdered(v ? 1 : 0, 1); }
// Going through uint32_t keeps the two's complement bits: -1 becomes 0xFFFFFFFF, of which the byte
// 0xFF is stored.
void ByteArray::writeByte(int32_t v) { writeOrdered(static_cast<uint32_t>(v), 1); }
void ByteArray::writeShort(int32_t v) { writeOrdered(static_cast<uint32_t>(v), 2); }
void ByteArray::writeInt(int32_t v) { writeOrdered(static_cast<uint32_t>(v), 4); }
void ByteArray::writeUnsignedInt(uint32_t v) { writeOrdered(v, 4); }
// Narrowing to float rounds, so a value such as 0.1 reads back slightly changed; writeDouble keeps
// every bit.
void ByteArray::writeFloat(double v) { writeOrdered(std::bit_cast<uint32_t>(static_cast<float>(v)), 4); }
void ByteArray::writeDouble(double v) { writeOrdered(std::bit_cast<uint64_t>(v), 8); }

bool ByteArray::readBoolean() { return readOrdered(1) != 0; }
// The narrow signed cast extends the sign: the byte 0xFF reads as -1 here and as 255 in
// readUnsignedByte. The two 16-bit reads differ in the same way.
int32_t ByteArray::readByte() { return static_cast<int8_t>(readOrdered(1)); }
int32_t ByteArray::readUnsignedByte() { return static_cast<int32_t>(readOrdered(1)); }
int32_t ByteArray::readShort() { return static_cast<int16_t>(readOrdered(2)); }
int32_t ByteArray::readUnsignedShort() { return static_cast<int32_t>(readOrdered(2)); }
int32_t ByteArray::readInt() { return static_cast<int32_t>(static_cast<uint32_t>(readOrdered(4))); }
uint32_t ByteArray::readUnsignedInt() { return static_cast<uint32_t>(readOrdered(4)); }
double ByteArray::readFloat() { return std::bit_cast<float>(static_cast<uint32_t>(readOrdered(4))); }
double ByteArray::readDouble() { return std::bit_cast<double>(readOrdered(8)); }

void ByteArray::writeUTF(std::string_view s) {
  if (s.size() > 65535) throw PlatformError("ByteArray: string too long");
  writeOrdered(s.size(), 2);
  writeUTFBytes(s);
}

std::string ByteArray::readUTF() {
  // Remembered because readOrdered moves past the count before the text is known to be complete.
  // If the count says 10 and 4 bytes remain, the position returns to the count and the whole read
  // can be repeated.
  uint32_t start = position_;
  uint32_t n = static_cast<uint32_t>(readOrdered(2));
  if (get_bytesAvailable() < n) {
    position_ = start;
    throw PlatformError("ByteArray: end of data");
  }
  return readUTFBytes(n);
}

void ByteArray::writeUTFBytes(std::string_view s) {
  if (s.size() > UINT32_MAX) throw PlatformError("ByteArray: string too long");
  uint8_t* p = put(static_cast<uint32_t>(s.size()));
  if (!s.empty()) std::memcpy(p, s.data(), s.size());
}

std::string ByteArray::readUTFBytes(uint32_t length) {
  const uint8_t* p = take(length);
  if (length == 0) return {};
  return std::string(reinterpret_cast<const char*>(p), length);
}

void ByteArray::writeBytes(const Ref<ByteArray>& source, uint32_t offset, uint32_t length) {
  if (!source) return;
  uint32_t size = source->get_length();
  // Must precede the subtractions below, which would wrap for an offset past the source's end.
  // With size 10 and offset 4, length 0 becomes 6 and length 7 is refused.
  if (offset > size) throw PlatformError("ByteArray: end of data");
  if (length == 0) length = size - offset;
  if (length > size - offset) throw PlatformError("ByteArray: end of data");
  if (length == 0) return;
  // Copy first: the source may be this array, and put() may move its storage.
  std::vector<uint8_t> bytes(source->data.begin() + offset, source->data.begin() + offset + length);
  std::memcpy(put(length), bytes.data(), length);
}

void ByteArray::readBytes(const Ref<ByteArray>& dest, uint32_t offset, uint32_t length) {
  if (!dest) return;
  if (length == 0) length = get_bytesAvailable();
  uint64_t end = uint64_t(offset) + length;
  // Checked before take, so a refused destination range leaves this array's position alone.
  if (end > UINT32_MAX) throw PlatformError("ByteArray: end of data");
  const uint8_t* p = take(length);
  if (length == 0) return;
  // Copied out before dest grows: dest may be this very array, and the resize could then leave p
  // dangling.
  std::vector<uint8_t> bytes(p, p + length);
  if (end > dest->data.size()) dest->data.resize(end);
  std::memcpy(dest->data.data() + offset, bytes.data(), length);
}

// Also asks the vector to give its storage back, which a plain clear would keep. The byte order
// stays as set.
void ByteArray::clear() {
  data.clear();
  data.shrink_to_fit();
  position_ = 0;
}

void ByteArray::compress() {
  z_stream z{};
  // Window bits of 15 select the zlib header and checksum, the format that inflateInit expects in
  // inflateAll.
  if (deflateInit2(&z, 8, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    deflateEnd(&z);
    throw PlatformError("ByteArray: cannot compress");
  }
  std::vector<uint8_t> out(deflateBound(&z, static_cast<uLong>(data.size())));
  z.next_in = data.data();
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  int rc = deflate(&z, Z_FINISH);
  size_t written = z.total_out;
  deflateEnd(&z);
  // deflateBound guarantees room for one Z_FINISH call.
  if (rc != Z_STREAM_END) throw PlatformError("ByteArray: cannot compress");
  // The bound is an upper estimate, so the buffer is cut to the bytes really produced.
  out.resize(written);
  // The content is replaced only here, after success, so a throw above leaves data and position_
  // as they were.
  data = std::move(out);
  position_ = get_length();
}

namespace {

// Inflates `in` as exactly one complete zlib stream of at most `limit` bytes.
// Returns null on success, else the reason.
const char* inflateAll(const std::vector<uint8_t>& in, uint32_t limit, std::vector<uint8_t>& out) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) {
    inflateEnd(&z);
    return "out of memory";
  }
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  uint8_t chunk[16384];
  const char* reason = nullptr;
  for (;;) {
    z.next_out = chunk;
    z.avail_out = sizeof chunk;
    // Each pass fills at most one chunk. When the input is used up before the stream ends, the
    // next pass can make no progress and gets Z_BUF_ERROR; empty input ends that way too.
    int rc = inflate(&z, Z_NO_FLUSH);
    size_t produced = sizeof chunk - z.avail_out;
    // Tested before the chunk is appended, so out never holds more than limit bytes, however far a
    // small input expands. Output of exactly limit bytes is accepted.
    if (out.size() + produced > limit) {
      reason = "output too large";
      break;
    }
    out.insert(out.end(), chunk, chunk + produced);
    if (rc == Z_STREAM_END) {
      if (z.avail_in != 0) reason = "trailing bytes";
      break;
    }
    if (rc == Z_OK) continue;
    // No progress possible with output room left: the input ran out early.
    if (rc == Z_BUF_ERROR) reason = "truncated stream";
    else if (rc == Z_MEM_ERROR) reason = "out of memory";
    else reason = "damaged stream";
    break;
  }
  inflateEnd(&z);
  return reason;
}

}  // namespace

void ByteArray::uncompress(uint32_t limit) {
  std::vector<uint8_t> out;
  if (const char* reason = inflateAll(data, limit, out))
    throw PlatformError(std::string("ByteArray: cannot uncompress: ") + reason);
  // Inflating into a separate vector is what lets a failure leave the old content and position
  // untouched.
  data = std::move(out);
  position_ = 0;
}

std::string ByteArray::toString() const { return std::string(data.begin(), data.end()); }

Ref<ByteArray> ByteArray::fromBytes(std::span<const uint8_t> bytes) {
  auto array = make<ByteArray>();
  array->data.assign(bytes.begin(), bytes.end());
  return array;
}

Ref<ByteArray> ByteArray::fromResource(const std::string& name) {
  std::span<const std::byte> bytes = assets::EmbeddedResources::get(name);
  return fromBytes(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

Ref<ByteArray> ByteArray::readFile(const std::string& path) {
  // Links are followed, so a link to a regular file is read like the file itself. A file of
  // exactly READ_FILE_LIMIT bytes still passes; a missing file and an OS error share the default
  // message.
  LocalFile::Result file = LocalFile::read(path, READ_FILE_LIMIT, true);
  switch (file.status) {
    case LocalFile::Status::Read: break;
    case LocalFile::Status::NotRegular: throw PlatformError("ByteArray: cannot read file: not a regular file: " + path);
    case LocalFile::Status::TooLarge: throw PlatformError("ByteArray: cannot read file: larger than 64 MiB: " + path);
    default: throw PlatformError("ByteArray: cannot read file: " + path);
  }
  auto array = make<ByteArray>();
  array->data = std::move(file.bytes);
  return array;
}

}  // namespace platform::utils
