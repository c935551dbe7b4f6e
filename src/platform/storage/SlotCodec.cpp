/*
 * Turns a record into the bytes of a slot file and back. encode drives a Writer that appends to
 * one growing buffer, recursing through arrays and records, and ends with a check sum over
 * everything before it. decode checks size, magic, version and check sum in that order before a
 * Reader walks the body. Both sides apply the same limits on depth, value count and size, so a
 * change to a tag, a width or a limit has to be made in both. Internal failures travel as small
 * private exceptions that encode and decode turn into their public answers.
 */
#include "platform/storage/SlotCodec.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "platform/storage/StorageError.h"
#include "platform/utils/ByteArray.h"

namespace platform::storage {

namespace {

using runtime::Dynamic;
using runtime::Record;

constexpr uint8_t kMagic[4] = {'V', 'X', 'S', 'O'};

uint32_t crcOf(const uint8_t* data, std::size_t size) {
  // With a null buffer zlib answers the starting value of the check sum, which each chunk below
  // then continues.
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes at most a uInt at a time.
  while (size > 0) {
    uInt chunk = static_cast<uInt>(std::min<std::size_t>(size, std::numeric_limits<uInt>::max()));
    crc = crc32(crc, data, chunk);
    data += chunk;
    size -= chunk;
  }
  return static_cast<uint32_t>(crc);
}

// Raised inside the encoder when a value cannot be stored; turned into the
// message naming the top-level field.
struct Unstorable {};

constexpr const char* kTooManyBytes = "the record is larger than 1 MiB";
// The file's bound less its check sum.
constexpr std::size_t kBodyLimit = SlotCodec::MAX_FILE_SIZE - 4;
constexpr const char* kTooManyValues = "the record holds more than 65536 values";

class Writer {
 public:
  std::vector<uint8_t> out;
  // Arrays and records count as well as what they hold. The top-level record does not, because
  // encode writes its fields without passing it to value().
  std::size_t values = 0;

  // Checked after every value: shared arrays can make a small record write a
  // huge file, and the writer stops as soon as it passes the bounds.
  void bounded() const {
    // Exactly 65536 values pass. If arrays nested 32 deep each hold the next one twice, a full
    // walk would visit billions of values; this stops it at number 65537.
    if (values > SlotCodec::MAX_VALUES) throw SlotCodec::TooLarge{kTooManyValues};
    if (out.size() > kBodyLimit) throw SlotCodec::TooLarge{kTooManyBytes};
  }

  void u8(uint8_t v) { out.push_back(v); }
  void u16(uint16_t v) {
    u8(static_cast<uint8_t>(v >> 8));
    u8(static_cast<uint8_t>(v));
  }
  // Highest byte first: 258 is written as 0, 0, 1, 2.
  void u32(uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) u8(static_cast<uint8_t>(v >> shift));
  }
  void u64(uint64_t v) {
    for (int shift = 56; shift >= 0; shift -= 8) u8(static_cast<uint8_t>(v >> shift));
  }
  // The single-byte writers do not check, so `out` may already be past the bound; the min then
  // leaves room for 0 bytes where a plain subtraction would wrap to a huge number. With 1048570
  // bytes written, 2 more fit and 3 raise.
  void bytes(const void* data, std::size_t size) {
    // Checked first, so that no text or byte array is copied past the bound.
    if (size > kBodyLimit - std::min(out.size(), kBodyLimit))
      throw SlotCodec::TooLarge{kTooManyBytes};
    const auto* p = static_cast<const uint8_t*>(data);
    out.insert(out.end(), p, p + size);
  }
  void length(std::size_t size) {
    if (size > std::numeric_limits<uint32_t>::max()) throw Unstorable{};
    u32(static_cast<uint32_t>(size));
  }

  void fieldName(const std::string& name) {
    // The length is stored in 16 bits, hence 65535, and the reader refuses an empty name. A bad
    // name deep inside a value raises the same way and is reported under its top-level field.
    if (name.empty() || name.size() > 65535) throw Unstorable{};
    u16(static_cast<uint16_t>(name.size()));
    bytes(name.data(), name.size());
  }

  // For nested records only; encode has its own loop over the top-level fields so that it can name
  // the one that failed.
  void recordBody(const Record& record, int depth) {
    const auto& fields = record.fields();
    length(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
      fieldName(fields[i].first);
      value(fields[i].second, depth);
    }
  }

  // `depth`: the number of arrays and records around this value, the top-level record not counted.
  void value(const Dynamic& v, int depth) {
    ++values;
    kindAndBody(v, depth);
    bounded();
  }

  void kindAndBody(const Dynamic& v, int depth) {
    switch (v.kind()) {
      case Dynamic::Kind::Null: u8(SlotCodec::TAG_NULL); return;
      case Dynamic::Kind::Bool: u8(v.asBool() ? SlotCodec::TAG_TRUE : SlotCodec::TAG_FALSE); return;
      case Dynamic::Kind::Int:
        u8(SlotCodec::TAG_INT);
        u32(static_cast<uint32_t>(v.asInt()));
        return;
      case Dynamic::Kind::Float:
        u8(SlotCodec::TAG_FLOAT);
        // The bit pattern is stored, not a text form, so the number comes back exactly, negative
        // zero included.
        u64(std::bit_cast<uint64_t>(v.asFloat()));
        return;
      case Dynamic::Kind::String: {
        std::string s = v.asString();
        u8(SlotCodec::TAG_STRING);
        length(s.size());
        bytes(s.data(), s.size());
        return;
      }
      case Dynamic::Kind::Bytes: {
        // What the array holds now; its position and byte order are not kept.
        Ref<runtime::Bytes> b = v.asBytes();
        u8(SlotCodec::TAG_BYTES);
        length(b->data.size());
        bytes(b->data.data(), b->data.size());
        return;
      }
      case Dynamic::Kind::Array: {
        // The depth bound also stops an array that contains itself.
        if (depth + 1 > SlotCodec::MAX_DEPTH) throw Unstorable{};
        Ref<runtime::DynArray> a = v.asArray();
        u8(SlotCodec::TAG_ARRAY);
        length(a->size());
        for (std::size_t i = 0; i < a->size(); ++i) {
          // value() checks only once it has finished, so this catches what the enclosing arrays
          // and records have added before going a level deeper.
          bounded();
          value((*a)[i], depth + 1);
        }
        return;
      }
      case Dynamic::Kind::Record: {
        if (depth + 1 > SlotCodec::MAX_DEPTH) throw Unstorable{};
        u8(SlotCodec::TAG_RECORD);
        recordBody(*v.asRecord(), depth + 1);
        return;
      }
      // Any other kind has no tag in the format, so the whole encode fails rather than dropping
      // the value silently.
      default: throw Unstorable{};
    }
  }
};

// Raised inside the reader; the file is unreadable.
struct Unreadable {
  const char* why;
};

// Walks the body with two pointers into the caller's buffer, which must outlive the reader. Every
// read goes through take(), so no decoding step needs its own check against the end.
class Reader {
 public:
  Reader(const uint8_t* data, std::size_t size) : p_(data), end_(data + size) {}

  bool atEnd() const { return p_ == end_; }
  std::size_t left() const { return static_cast<std::size_t>(end_ - p_); }

  const uint8_t* take(std::size_t n) {
    // Compares with the bytes left instead of adding to the pointer, as a length near 4 GiB could
    // carry the pointer outside the buffer.
    if (n > left()) throw Unreadable{"a length or count runs past the end"};
    const uint8_t* at = p_;
    p_ += n;
    return at;
  }
  uint8_t u8() { return *take(1); }
  uint16_t u16() {
    const uint8_t* b = take(2);
    return static_cast<uint16_t>((b[0] << 8) | b[1]);
  }
  uint32_t u32() {
    const uint8_t* b = take(4);
    return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | uint32_t{b[3]};
  }
  uint64_t u64() {
    // Two separate statements fix the order of the reads; within one expression the two halves
    // could be read in either order.
    uint64_t high = u32();
    return (high << 32) | u32();
  }

  // Counts one decoded value against the bound.
  void counted() {
    if (++values_ > SlotCodec::MAX_VALUES) throw Unreadable{"more than 65536 values"};
  }

  Ref<Record> recordBody(int depth) {
    auto record = make<Record>();
    uint32_t count = u32();
    // Every field takes at least three bytes: do not trust the count further.
    if (count > left() / 3) throw Unreadable{"a length or count runs past the end"};
    for (uint32_t i = 0; i < count; ++i) {
      uint16_t nameLength = u16();
      if (nameLength == 0) throw Unreadable{"a field name is empty"};
      // Points into the file's buffer, so it stays valid while the value after it is decoded,
      // however deep that goes.
      const uint8_t* name = take(nameLength);
      Dynamic v = value(depth);
      record->set(std::string_view(reinterpret_cast<const char*>(name), nameLength), std::move(v));
    }
    return record;
  }

  Dynamic value(int depth) {
    // Counted before the tag is read, so containers count too, in step with the writer.
    counted();
    uint8_t tag = u8();
    switch (tag) {
      case SlotCodec::TAG_NULL: return Dynamic();
      case SlotCodec::TAG_FALSE: return Dynamic(false);
      case SlotCodec::TAG_TRUE: return Dynamic(true);
      case SlotCodec::TAG_INT: return Dynamic(static_cast<int32_t>(u32()));
      case SlotCodec::TAG_FLOAT: return Dynamic(std::bit_cast<double>(u64()));
      case SlotCodec::TAG_STRING: {
        uint32_t n = u32();
        const uint8_t* s = take(n);
        return Dynamic(std::string(reinterpret_cast<const char*>(s), n));
      }
      case SlotCodec::TAG_BYTES: {
        uint32_t n = u32();
        const uint8_t* s = take(n);
        auto bytes = make<utils::ByteArray>();
        bytes->data.assign(s, s + n);
        return Dynamic(bytes);
      }
      case SlotCodec::TAG_ARRAY: {
        if (depth + 1 > SlotCodec::MAX_DEPTH) throw Unreadable{"nesting is too deep"};
        uint32_t count = u32();
        // Each element takes at least its tag byte, so a count above the bytes left cannot be
        // true. A count of a million with 10 bytes left is refused before the array is made.
        if (count > left()) throw Unreadable{"a length or count runs past the end"};
        auto array = runtime::newArray();
        for (uint32_t i = 0; i < count; ++i) array->push_back(value(depth + 1));
        return Dynamic(array);
      }
      case SlotCodec::TAG_RECORD:
        if (depth + 1 > SlotCodec::MAX_DEPTH) throw Unreadable{"nesting is too deep"};
        return Dynamic(recordBody(depth + 1));
      default: throw Unreadable{"unknown value tag"};
    }
  }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
  std::size_t values_ = 0;
};

}  // namespace

std::vector<uint8_t> SlotCodec::encode(const Record& record) {
  Writer w;
  w.bytes(kMagic, sizeof kMagic);
  w.u8(VERSION);
  const auto& fields = record.fields();
  w.length(fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // The try sits inside the loop so that the message can name the field. TooLarge is not caught
    // here and goes to the caller.
    try {
      w.fieldName(fields[i].first);
      w.value(fields[i].second, 0);
    } catch (const Unstorable&) {
      throw StorageError("SharedObject: field '" + fields[i].first + "' cannot be stored");
    }
  }
  // Covers the magic, version and body. The body is at most 1 MiB less 4 bytes, so these 4 bring
  // the file to the limit at most.
  w.u32(crcOf(w.out.data(), w.out.size()));
  // A member of a local object is not moved implicitly on return; without the move the whole
  // buffer would be copied.
  return std::move(w.out);
}

Ref<Record> SlotCodec::decode(std::span<const uint8_t> file, std::string* why) {
  // Each refusal ends here, so the answer is null and the reason is copied out only when the
  // caller asked for it.
  auto fail = [&](const char* reason) -> Ref<Record> {
    if (why) *why = reason;
    return nullptr;
  };
  if (file.size() > MAX_FILE_SIZE) return fail("the file is larger than 1 MiB");
  // magic, version, field count and check
  if (file.size() < sizeof kMagic + 1 + 4 + 4) return fail("the file is too short");
  if (std::memcmp(file.data(), kMagic, sizeof kMagic) != 0) return fail("not a slot file");
  if (file[4] != VERSION) return fail("unknown version");
  std::size_t body = file.size() - 4;
  const uint8_t* c = file.data() + body;
  uint32_t stored = (uint32_t{c[0]} << 24) | (uint32_t{c[1]} << 16) | (uint32_t{c[2]} << 8) | uint32_t{c[3]};
  // Checked before any parsing, so a damaged file is normally refused here. A matching sum proves
  // nothing about the structure, which the reader still checks in full.
  if (crcOf(file.data(), body) != stored) return fail("the check sum does not match");
  try {
    // Skips the 4 magic bytes and the version, and leaves out the check sum: a 13-byte file gives
    // the reader just the 4 bytes of the field count.
    Reader r(file.data() + 5, body - 5);
    Ref<Record> record = r.recordBody(0);
    if (!r.atEnd()) return fail("bytes remain after the record");
    return record;
  } catch (const Unreadable& u) {
    return fail(u.why);
  }
}

}  // namespace platform::storage
