#pragma once
// Bytes with a read/write position and a byte order (big-endian by default).
//
// Reads past the end raise "ByteArray: end of data" and leave the position
// where it was; writes past the end grow the content, filling gaps with zeros.
// The content is the `data` vector of runtime::Bytes, so a dynamic value can
// hold a byte array.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/Ref.h"
#include "platform/utils/Endian.h"
#include "runtime/Dynamic.h"

namespace platform::utils {

class ByteArray : public runtime::Bytes {
  VORN_CLASS()
 public:
  static constexpr uint32_t DEFAULT_UNCOMPRESS_LIMIT = 1048576;

  void init() {}

  // Writing grows with zeros or cuts; the position is not changed.
  uint32_t get_length() const { return static_cast<uint32_t>(data.size()); }
  void set_length(uint32_t length);
  uint32_t get_position() const { return position_; }
  void set_position(uint32_t position) { position_ = position; }
  uint32_t get_bytesAvailable() const;
  Endian get_endian() const { return endian_; }
  void set_endian(Endian endian) { endian_ = endian; }

  void writeBoolean(bool v);
  void writeByte(int32_t v);   // the low 8 bits
  void writeShort(int32_t v);  // the low 16 bits
  void writeInt(int32_t v);
  void writeUnsignedInt(uint32_t v);
  void writeFloat(double v);  // as binary32
  void writeDouble(double v);

  bool readBoolean();
  int32_t readByte();
  int32_t readUnsignedByte();
  int32_t readShort();
  int32_t readUnsignedShort();
  int32_t readInt();
  uint32_t readUnsignedInt();
  double readFloat();
  double readDouble();

  // A u16 byte count, then the bytes; more than 65,535 bytes raises "string too long".
  void writeUTF(std::string_view s);
  std::string readUTF();
  // The bytes alone: no count, no terminator.
  void writeUTFBytes(std::string_view s);
  std::string readUTFBytes(uint32_t length);

  // Copies source[offset, offset + length) in at the position; length 0 means
  // to the end of the source.
  void writeBytes(const Ref<ByteArray>& source, uint32_t offset = 0, uint32_t length = 0);
  // Reads `length` bytes (0: all available) into dest at `offset`, growing it;
  // dest's position is not changed.
  void readBytes(const Ref<ByteArray>& dest, uint32_t offset = 0, uint32_t length = 0);

  void clear();

  // The whole content becomes one zlib stream (level 8); position = length.
  void compress();
  // Inflates the whole content as exactly one zlib stream; position 0. On any
  // failure raises "ByteArray: cannot uncompress: <reason>" and changes nothing.
  void uncompress(uint32_t limit = DEFAULT_UNCOMPRESS_LIMIT);

  // The content as a byte string.
  std::string toString() const override;

  static Ref<ByteArray> fromBytes(std::span<const uint8_t> bytes);
  // A copy of an embedded resource's bytes; raises "Resource not found: <name>".
  static Ref<ByteArray> fromResource(const std::string& name);
  // A local file's bytes; raises PlatformError when it cannot be read, is not
  // a regular file (a FIFO or a device is never waited on) or holds more than
  // READ_FILE_LIMIT bytes.
  static Ref<ByteArray> readFile(const std::string& path);
  static constexpr std::size_t READ_FILE_LIMIT = std::size_t(64) << 20;

 private:
  // Checks that n bytes are available (else raises) and returns where they start.
  const uint8_t* take(uint32_t n);
  // Makes room for n bytes at the position, returns where they go, advances.
  uint8_t* put(uint32_t n);
  void writeOrdered(uint64_t v, uint32_t n);
  uint64_t readOrdered(uint32_t n);

  uint32_t position_ = 0;
  Endian endian_ = Endian::BIG_ENDIAN;
};

}  // namespace platform::utils
