#pragma once
// The slot file format (internal): "VXSO", version 1, the record, a CRC-32.
// All integers are big-endian.
//
// The reader treats a file as outside input: every length and count is checked
// against what is left, nesting is bounded, and anything off makes the whole
// file unreadable (never a partial record). Its work is bounded too: a file
// holds at most MAX_VALUES values. The writer keeps to the same bounds, and
// stops as soon as it passes one, so a record it writes always reads back.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "runtime/Dynamic.h"

namespace platform::storage {

class SlotCodec {
 public:
  // Fitted to real saves (the game's is a text of at most 64 KiB), with room.
  static constexpr std::size_t MAX_FILE_SIZE = 1024u * 1024u;
  // Every null, flag, number, text, byte array, array and record counts once,
  // the top-level record not counted.
  static constexpr std::size_t MAX_VALUES = 65536;
  // Arrays and records inside the top-level record may nest this deep.
  static constexpr int MAX_DEPTH = 32;
  static constexpr uint8_t VERSION = 1;

  enum Tag : uint8_t {
    TAG_NULL = 0,
    TAG_FALSE = 1,
    TAG_TRUE = 2,
    TAG_INT = 3,
    TAG_FLOAT = 4,
    TAG_STRING = 5,
    TAG_BYTES = 6,
    TAG_ARRAY = 7,
    TAG_RECORD = 8,
  };

  // Raised by encode when the file would pass MAX_FILE_SIZE or MAX_VALUES;
  // `why` says which.
  struct TooLarge {
    const char* why;
  };

  // The whole file. A value that cannot be stored (an object, a function, an
  // empty or too long name, nesting the reader would refuse) raises
  // StorageError("SharedObject: field '<f>' cannot be stored") naming the
  // top-level field that holds it; a record too large raises TooLarge.
  static std::vector<uint8_t> encode(const runtime::Record& record);

  // The record, or null when the file is unreadable; `why` then says what is wrong.
  static Ref<runtime::Record> decode(std::span<const uint8_t> file, std::string* why = nullptr);
};

}  // namespace platform::storage
