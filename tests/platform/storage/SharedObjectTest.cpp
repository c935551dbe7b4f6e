/*
 * Saves values through SharedObject and checks what reaches the store and what comes back. Fields
 * set on an object's record are encoded by flush(), and after restart() a new getLocal() decodes
 * the stored file. FileBuilder assembles files byte by byte, to pin the layout or to feed the
 * reader damaged input, and same() compares values strictly. StorageTest cases run on a memory
 * store and a folder store, while FolderStorage cases make their own folder and context because
 * they need real links, FIFOs and directories. Until a restart, getLocal() returns the object it
 * already holds, so reading back a save needs a restart or a new context first.
 */
#include "platform/storage/SharedObject.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <bit>
#include <csignal>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "platform/storage/FolderSlotStore.h"
#include "platform/storage/SlotCodec.h"
#include "platform/storage/StorageError.h"
#include "platform/utils/ByteArray.h"
#include "runtime/Entry.h"
#include "platform/storage/StorageFixture.h"

namespace storage_test {
namespace {

using platform::make;
using platform::Ref;
using platform::storage::SharedObject;
using platform::storage::SharedObjectFlushStatus;
using platform::storage::SlotCodec;
using platform::storage::StorageError;
using platform::utils::ByteArray;
using runtime::Dynamic;
using runtime::Record;
using Bytes = std::vector<uint8_t>;

// Same kind and same value; floats by their 64 bits.
::testing::AssertionResult same(const Dynamic& a, const Dynamic& b, const std::string& where = "") {
  // Checked before any value, so an Int 2 that comes back for a stored Float 2.0 is a failure and
  // not a numeric match.
  if (a.kind() != b.kind()) return ::testing::AssertionFailure() << where << ": kinds differ";
  switch (a.kind()) {
    case Dynamic::Kind::Float:
      // Operator == would not do here: a NaN is unequal to itself, and -0.0 equals 0.0, so a lost
      // sign would go unnoticed.
      if (std::bit_cast<uint64_t>(a.asFloat()) != std::bit_cast<uint64_t>(b.asFloat()))
        return ::testing::AssertionFailure() << where << ": float bits differ";
      return ::testing::AssertionSuccess();
    case Dynamic::Kind::Bytes:
      // Compares the contents only. The position and endianness of a byte array are not stored, so
      // the round-trip test checks those two separately.
      if (a.asBytes()->data != b.asBytes()->data) return ::testing::AssertionFailure() << where << ": bytes differ";
      return ::testing::AssertionSuccess();
    case Dynamic::Kind::Array: {
      auto x = a.asArray(), y = b.asArray();
      if (x->size() != y->size()) return ::testing::AssertionFailure() << where << ": lengths differ";
      // Each level adds to the path, so a mismatch in the third element of field "list" is
      // reported at ".list[2]". The recursion ends only on values that do not contain themselves.
      for (std::size_t i = 0; i < x->size(); ++i)
        if (auto r = same((*x)[i], (*y)[i], where + "[" + std::to_string(i) + "]"); !r) return r;
      return ::testing::AssertionSuccess();
    }
    case Dynamic::Kind::Record: {
      const auto& x = a.asRecord()->fields();
      const auto& y = b.asRecord()->fields();
      if (x.size() != y.size()) return ::testing::AssertionFailure() << where << ": field counts differ";
      // Fields are paired by index, so two records with equal fields in a different order do not
      // match. That makes field order part of what a round trip must keep.
      for (std::size_t i = 0; i < x.size(); ++i) {
        if (x[i].first != y[i].first) return ::testing::AssertionFailure() << where << ": field names differ";
        if (auto r = same(x[i].second, y[i].second, where + "." + x[i].first); !r) return r;
      }
      return ::testing::AssertionSuccess();
    }
    default:
      if (!(a == b)) return ::testing::AssertionFailure() << where << ": values differ";
      return ::testing::AssertionSuccess();
  }
}

// Builds slot files by hand, for files the encoder would never write.
struct FileBuilder {
  Bytes b;
  // Starts every file with the four magic bytes and the version byte 1, which puts the version at
  // index 4. The tests for bad magic and bad version patch these positions directly.
  FileBuilder() {
    for (uint8_t c : {'V', 'X', 'S', 'O'}) b.push_back(c);
    b.push_back(1);
  }
  FileBuilder& u8(uint8_t v) {
    b.push_back(v);
    return *this;
  }
  // Numbers go in with the high byte first: u16(0x0102) appends 01 02, and u32 is two such halves,
  // so u32(0xFFFFFFFE) appends FF FF FF FE.
  FileBuilder& u16(uint16_t v) { return u8(v >> 8).u8(v & 0xFF); }
  FileBuilder& u32(uint32_t v) { return u16(v >> 16).u16(v & 0xFFFF); }
  // A field name has a 16-bit length in front, unlike a text value, whose length takes 32 bits and
  // is written by hand with u32.
  FileBuilder& name(const std::string& s) {
    u16(static_cast<uint16_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  // The checksum covers everything before it, magic and version included, and follows with its
  // high byte first. It goes onto a copy, so the builder itself stays unchanged. Because it always
  // matches the bytes, a malformed body built this way has to be refused for its contents and not
  // for its checksum.
  Bytes withCrc() const {
    Bytes out = b;
    uint32_t crc = static_cast<uint32_t>(crc32(0, b.data(), static_cast<uInt>(b.size())));
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(crc >> s));
    return out;
  }
};

// One record holding the storable kinds with their awkward values. The byte array gets a position
// and an endianness that differ from those expected after loading, so the round trip shows that
// neither is carried over.
Ref<Record> sampleRecord() {
  auto bytes = make<ByteArray>();
  bytes->data = {0, 1, 0x7F, 0x80, 0xFF};
  bytes->set_position(3);
  bytes->set_endian(platform::utils::Endian::LITTLE_ENDIAN);
  auto inner = make<Record>();
  inner->set("deep", runtime::newArray({Dynamic(runtime::newArray({Dynamic(7)}))}));
  inner->set("empty", make<Record>());
  auto r = make<Record>();
  r->set("null", Dynamic());
  r->set("yes", true);
  r->set("no", false);
  r->set("intMin", std::numeric_limits<int32_t>::min());
  r->set("intMax", std::numeric_limits<int32_t>::max());
  r->set("tiny", 1.3877787807814457e-16);
  r->set("negZero", -0.0);
  // The exponent bits are all ones and the top fraction bit is clear, which makes this a
  // signalling NaN with payload 0x123. Any step that quiets or normalises NaNs on the way would
  // change the bits and fail same().
  r->set("nanPayload", std::bit_cast<double>(uint64_t{0x7FF4000000000123}));
  r->set("inf", -std::numeric_limits<double>::infinity());
  r->set("denormal", std::numeric_limits<double>::denorm_min());
  r->set("whole", 2.0);  // a Float with an integral value stays a Float
  // The length is given because the text holds a zero byte, at which a plain C string would end
  // after "a". The last byte, FF, never occurs in UTF-8, so text must be kept as raw bytes.
  r->set("text", std::string("a\0b\xC3\xA9\xFF", 6));
  r->set("emptyText", "");
  r->set("bytes", bytes);
  r->set("list", runtime::newArray({Dynamic(), Dynamic(1), Dynamic(1.5), Dynamic("s"), Dynamic(runtime::newArray())}));
  r->set("inner", inner);
  return r;
}

INSTANTIATE_TEST_SUITE_P(Stores, StorageTest, ::testing::Values(StoreKind::Memory, StoreKind::Folder), storeKindName);

TEST_P(StorageTest, EveryValueKindRoundTripsExactly) {
  auto so = SharedObject::getLocal("slot");
  Ref<Record> written = sampleRecord();
  // Copies the fields into the slot's own record, leaving the sample as a separate record to
  // compare with after loading.
  for (const auto& [name, value] : written->fields()) so->get_data()->set(name, value);
  EXPECT_EQ(so->flush(), SharedObjectFlushStatus::FLUSHED);

  restart();
  auto loaded = SharedObject::getLocal("slot");
  // The old object is still held here, so the new one cannot happen to reuse its address, and the
  // inequality proves that a fresh object was loaded.
  EXPECT_NE(loaded, so);
  EXPECT_TRUE(same(Dynamic(loaded->get_data()), Dynamic(written)));
  // A stored byte array comes back as a new big-endian array at position 0.
  auto bytes = loaded->get_data()->get("bytes").as<ByteArray>();
  ASSERT_TRUE(bytes);
  EXPECT_NE(bytes, written->get("bytes").as<ByteArray>());
  EXPECT_EQ(bytes->get_position(), 0u);
  EXPECT_EQ(bytes->get_endian(), platform::utils::Endian::BIG_ENDIAN);
}

TEST_P(StorageTest, FileLayoutIsTheDocumentedOne) {
  auto so = SharedObject::getLocal("vorn");
  so->get_data()->set("a", -2);
  so->get_data()->set("s", "hi");
  so->flush();
  // The magic and version take 5 bytes and the field count 4. Field "a" takes 3 for its name, 1
  // for tag 3 and 4 for the Int -2, and field "s" takes 3, 1 for tag 5, 4 for the length and 2 for
  // the text. With the 4-byte checksum that makes 31 bytes, fields in the order they were set.
  Bytes expected =
      FileBuilder().u32(2).name("a").u8(3).u32(0xFFFFFFFE).name("s").u8(5).u32(2).u8('h').u8('i').withCrc();
  EXPECT_EQ(store_->storedFile("vorn.slot"), expected);
  EXPECT_EQ(store_->storedFileNames(), std::vector<std::string>{"vorn.slot"});  // no temporary left
  if (onDisk()) {
    EXPECT_TRUE(std::filesystem::exists(folder_ + "/vorn.slot"));
  }
}

TEST_P(StorageTest, RepeatedNameInFileKeepsLastValue) {
  // The count says two fields, both named "k": first the Int 1 (tag 3), then true (tag 2, which
  // has no payload). The later one wins even though its kind differs, and the record ends up with
  // a single field.
  store_->putStoredFile("s.slot", FileBuilder().u32(2).name("k").u8(3).u32(1).name("k").u8(2).withCrc());
  auto data = SharedObject::getLocal("s")->get_data();
  EXPECT_EQ(data->size(), 1u);
  EXPECT_TRUE(same(data->get("k"), Dynamic(true)));
}

TEST_P(StorageTest, OneObjectPerNameSharingItsRecord) {
  // Only the name identifies an object. The path and the third argument given here make no
  // difference to the later call that omits them.
  auto a = SharedObject::getLocal("TarroDeda", std::string("/ignored"), true);
  auto b = SharedObject::getLocal("TarroDeda");
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->get_data(), b->get_data());
  EXPECT_TRUE(a->get_data()->get("missing").isNull());
  EXPECT_NE(SharedObject::getLocal("vorn"), a);
}

TEST_P(StorageTest, ClearDeletesTheFileButKeepsTheData) {
  auto so = SharedObject::getLocal("slot");
  so->clear();  // nothing stored yet: fine
  so->get_data()->set("level", 3);
  so->flush();
  so->clear();
  EXPECT_FALSE(store_->storedFile("slot.slot"));
  EXPECT_EQ(SharedObject::getLocal("slot"), so);
  EXPECT_EQ(so->get_data()->get("level").asInt(), 3);
  // The record outlived clear(), so this flush writes the file anew with level 3, although nothing
  // was set since.
  so->flush();
  restart();
  EXPECT_EQ(SharedObject::getLocal("slot")->get_data()->get("level").asInt(), 3);
}

TEST_P(StorageTest, NamesAreCheckedBeforeAnyFileIsTouched) {
  // The 65-character name is one over the limit, and the 64-character one below is accepted. The
  // others hold path separators, dots, a space or a non-ASCII letter, or are empty.
  for (const std::string& name : std::vector<std::string>{"a/b", "..", "", std::string(65, 'a'), "\xC3\xA9", " ", "a.b", "a\\b"}) {
    try {
      SharedObject::getLocal(name);
      ADD_FAILURE() << "accepted '" << name << "'";
    } catch (const StorageError& e) {
      EXPECT_EQ(e.message(), "SharedObject: invalid name");
    }
  }
  EXPECT_TRUE(store_->storedFileNames().empty());
  for (const std::string& name : std::vector<std::string>{std::string(64, 'z'), "Tarro-Deda_09"}) {
    EXPECT_NO_THROW(SharedObject::getLocal(name)->flush());
  }
}

TEST_P(StorageTest, FailedWriteKeepsTheOldFile) {
  auto so = SharedObject::getLocal("slot");
  so->get_data()->set("v", 1);
  so->flush();
  const auto before = store_->storedFile("slot.slot");
  so->get_data()->set("v", 2);

  store_->failStorage(true);
  try {
    so->flush();
    ADD_FAILURE() << "flush reported success";
  } catch (const StorageError& e) {
    // rfind with start position 0 tests for a prefix. What follows the colon is the reason for the
    // failure, whose wording is left open.
    EXPECT_EQ(e.message().rfind("SharedObject: cannot write 'slot': ", 0), 0u) << e.message();
  }
  EXPECT_THROW(so->clear(), StorageError);
  store_->failStorage(false);
  EXPECT_EQ(store_->storedFile("slot.slot"), before);
  EXPECT_EQ(store_->storedFileNames(), std::vector<std::string>{"slot.slot"});

  if (onDisk()) {
    // A real OS failure, as on a full disk: no file may grow past 8 bytes.
    rlimit limit{};
    // Only the soft limit is lowered, so the process may raise it again afterwards. The slot with
    // its one Int field needs 21 bytes, well over the 8 allowed.
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    rlimit tiny = limit;
    tiny.rlim_cur = 8;
    // Writing past the limit raises SIGXFSZ, which by default kills the process. Once it is
    // ignored, the write fails with an error instead, and that error must surface as a
    // StorageError.
    auto signalBefore = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    EXPECT_THROW(so->flush(), StorageError);
    setrlimit(RLIMIT_FSIZE, &limit);
    signal(SIGXFSZ, signalBefore);
    EXPECT_EQ(store_->storedFile("slot.slot"), before);
    EXPECT_EQ(store_->storedFileNames(), std::vector<std::string>{"slot.slot"});
  }
}

TEST_P(StorageTest, UnstorableFieldsLeaveTheFileUntouched) {
  auto so = SharedObject::getLocal("slot");
  so->get_data()->set("keep", 1);
  so->flush();
  const auto before = store_->storedFile("slot.slot");

  auto loop = runtime::newArray();
  loop->push_back(Dynamic(loop));  // an array inside itself
  auto fn = make<runtime::Function>(runtime::Callback<Dynamic(const runtime::DynArray&)>(
      [](const runtime::DynArray&) { return Dynamic(); }));
  auto nested = make<Record>();
  nested->set("", 1);  // would read back as an unreadable file
  struct Case {
    const char* field;
    Dynamic value;
  } cases[] = {
      {"object", Dynamic(make<runtime::Object>())},
      {"function", Dynamic(fn)},
      {"loop", Dynamic(loop)},
      {"emptyName", Dynamic(nested)},
  };
  for (const auto& c : cases) {
    so->get_data()->set(c.field, c.value);
    try {
      so->flush();
      ADD_FAILURE() << c.field << " was stored";
    } catch (const StorageError& e) {
      // The message names the top-level field even when the trouble lies deeper: the empty name
      // sits inside the record stored as "emptyName".
      EXPECT_EQ(e.message(), std::string("SharedObject: field '") + c.field + "' cannot be stored");
    }
    // Taken out again so that each flush meets exactly one unstorable field and the next message
    // can only be about the next case.
    so->get_data()->remove(c.field);
    EXPECT_EQ(store_->storedFile("slot.slot"), before) << c.field;
  }
  loop->clear();  // break the cycle so the array is freed
}

TEST_P(StorageTest, NestingUpToTheLimitIsStoredAndReadBack) {
  auto so = SharedObject::getLocal("slot");
  Dynamic v = 1;
  // Wraps the Int in exactly MAX_DEPTH arrays, the same shape nestedFile(MAX_DEPTH) writes by hand
  // for the reader.
  for (int i = 0; i < SlotCodec::MAX_DEPTH; ++i) v = Dynamic(runtime::newArray({v}));
  so->get_data()->set("deep", v);
  so->flush();
  restart();
  EXPECT_TRUE(same(SharedObject::getLocal("slot")->get_data()->get("deep"), v));
  // One level more could not be read back, so it is refused when written.
  SharedObject::getLocal("slot")->get_data()->set("deep", Dynamic(runtime::newArray({v})));
  EXPECT_THROW(SharedObject::getLocal("slot")->flush(), StorageError);
}

// A record the reader would refuse is never written, and the writer stops as
// soon as it passes a bound, however much more the record would make.
TEST_P(StorageTest, WritingIsBoundedLikeReading) {
  auto so = SharedObject::getLocal("slot");
  so->get_data()->set("keep", 1);
  so->flush();
  const auto before = store_->storedFile("slot.slot");

  // 16.7 million values in a few KiB: each level holds the next one twice.
  Dynamic shared = 0;
  for (int i = 0; i < 24; ++i) shared = Dynamic(runtime::newArray({shared, shared}));
  auto nulls = runtime::newArray(runtime::DynArray(SlotCodec::MAX_VALUES - 1));  // with "keep" and itself, one too many
  const struct {
    const char* what;
    Dynamic value;
    const char* why;
  } cases[] = {
      {"shared arrays", shared, "the record holds more than 65536 values"},
      {"one value too many", Dynamic(nulls), "the record holds more than 65536 values"},
      {"a long text", Dynamic(std::string(SlotCodec::MAX_FILE_SIZE, 'x')), "the record is larger than 1 MiB"},
  };
  for (const auto& c : cases) {
    // Each case replaces the value of the same field, so "keep" and "big" are the only fields
    // whichever case runs, and the counts below hold.
    so->get_data()->set("big", c.value);
    try {
      so->flush();
      ADD_FAILURE() << c.what << " was stored";
    } catch (const StorageError& e) {
      EXPECT_EQ(e.message(), std::string("SharedObject: cannot write 'slot': ") + c.why) << c.what;
    }
    EXPECT_EQ(store_->storedFile("slot.slot"), before) << c.what;
  }
  // At the bounds exactly, it is written and reads back.
  nulls->pop_back();  // "keep", the array and its nulls: 65536 values
  // The array now has 65534 nulls; with itself and "keep" that is 65536. Before the pop there were
  // 65535 nulls, which made 65537.
  so->get_data()->set("big", Dynamic(nulls));
  so->flush();
  restart();
  EXPECT_EQ(SharedObject::getLocal("slot")->get_data()->get("big").asArray()->size(), SlotCodec::MAX_VALUES - 2);
}

// Wraps `depth` arrays around an Int as the single field "f".
Bytes nestedFile(int depth) {
  FileBuilder f;
  f.u32(1).name("f");
  // Array elements have no names, so each level is just tag 7 and a count of 1, followed directly
  // by its element. A depth of 2 gives 7, 1, 7, 1, then the Int as 3, 5, and nothing closes a
  // level.
  for (int i = 0; i < depth; ++i) f.u8(7).u32(1);
  f.u8(3).u32(5);
  return f.withCrc();
}

TEST_P(StorageTest, UnreadableFilesAreMovedAsideAndTheSlotStartsEmpty) {
  Bytes valid = FileBuilder().u32(1).name("k").u8(3).u32(9).withCrc();
  Bytes badCrc = valid;
  // Flips one bit of the stored checksum and leaves the contents intact.
  badCrc.back() ^= 1;
  // The null field "k" is complete after its tag, so the second zero belongs to nothing. The
  // checksum covers it too and therefore matches, which leaves the surplus byte as the only reason
  // to refuse the file.
  Bytes trailing = FileBuilder().u32(1).name("k").u8(0).u8(0).withCrc();
  // Begins with a complete valid file and is one byte over the limit in total, the rest being
  // zeros.
  Bytes oversized(SlotCodec::MAX_FILE_SIZE + 1, 0);
  std::copy(valid.begin(), valid.end(), oversized.begin());
  Bytes badVersion = valid;
  badVersion[4] = 2;
  struct Case {
    const char* what;
    Bytes file;
  } cases[] = {
      {"truncated", Bytes(valid.begin(), valid.end() - 5)},
      {"short", {'V', 'X', 'S'}},
      {"empty", {}},
      {"bad crc", badCrc},
      {"bad magic", [&] { Bytes b = valid; b[0] = 'W'; return b; }()},
      {"bad version", badVersion},
      {"oversized", oversized},
      {"too deep", nestedFile(SlotCodec::MAX_DEPTH + 1)},
      {"trailing bytes", trailing},
      {"string past end", FileBuilder().u32(1).name("k").u8(5).u32(100).u8('x').withCrc()},
      {"name past end", FileBuilder().u32(1).u16(50).u8('k').withCrc()},
      {"huge field count", FileBuilder().u32(0xFFFFFFFF).name("k").u8(0).withCrc()},
      {"huge array count", FileBuilder().u32(1).name("k").u8(7).u32(0xFFFFFFFF).u8(0).withCrc()},
      {"unknown tag", FileBuilder().u32(1).name("k").u8(9).withCrc()},
      {"empty name", FileBuilder().u32(1).name("").u8(0).withCrc()},
      {"too many values", [] {
         FileBuilder f;
         f.u32(1).name("k").u8(7).u32(SlotCodec::MAX_VALUES);  // the array and its nulls: one too many
         // One byte per null keeps the file near 64 KiB, far below the size limit, so it is the
         // number of values that has to be refused.
         for (std::size_t i = 0; i < SlotCodec::MAX_VALUES; ++i) f.u8(0);
         return f.withCrc();
       }()},
  };
  std::vector<std::string> log;
  // The handler writes into the local log, so it must be taken off before this test returns.
  runtime::setUserMessageHandler([&](const std::string& line) { log.push_back(line); });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the "slot" object of the previous case, without which getLocal() would not look at the
    // new file. What that case left in the store is removed next, so the file count below starts
    // from zero.
    restart();
    for (const auto& name : store_->storedFileNames()) store_->remove(name);
    store_->putStoredFile("slot.slot", c.file);
    log.clear();

    auto so = SharedObject::getLocal("slot");
    EXPECT_EQ(so->get_data()->size(), 0u);
    auto names = store_->storedFileNames();
    ASSERT_EQ(names.size(), 1u);
    const std::string& kept = names[0];
    // <name>.slot.unreadable-YYYYMMDDTHHMMSSZ
    ASSERT_EQ(kept.size(), std::string("slot.slot.unreadable-").size() + 16) << kept;
    EXPECT_EQ(kept.rfind("slot.slot.unreadable-", 0), 0u);
    // The prefix "slot.slot.unreadable-" is 21 characters long, and the T comes after the 8 date
    // digits.
    EXPECT_EQ(kept[21 + 8], 'T');
    EXPECT_EQ(kept.back(), 'Z');
    EXPECT_EQ(store_->storedFile(kept), c.file);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "Saved data 'slot' could not be read: the file is kept aside as " + kept +
                          ", and 'slot' starts empty");
    // The next flush writes a fresh file next to the kept one.
    so->get_data()->set("fresh", 1);
    so->flush();
    EXPECT_EQ(store_->storedFileNames().size(), 2u);
  }
  runtime::setUserMessageHandler(nullptr);
  // The deepest nesting that is allowed still reads.
  restart();
  // The counterpart of the "too deep" case, one level shallower.
  store_->putStoredFile("ok.slot", nestedFile(SlotCodec::MAX_DEPTH));
  EXPECT_EQ(SharedObject::getLocal("ok")->get_data()->size(), 1u);
}

TEST_P(StorageTest, AKeptCopyIsNeverReplaced) {
  runtime::setUserMessageHandler([](const std::string&) {});
  const Bytes first{'b', 'a', 'd', '1'}, second{'b', 'a', 'd', '2'};
  store_->putStoredFile("s.slot", first);
  SharedObject::getLocal("s");
  restart();
  store_->putStoredFile("s.slot", second);
  SharedObject::getLocal("s");
  runtime::setUserMessageHandler(nullptr);
  auto names = store_->storedFileNames();
  ASSERT_EQ(names.size(), 2u);
  std::vector<Bytes> contents{*store_->storedFile(names[0]), *store_->storedFile(names[1])};
  // Either copy may come first in the listing, so the contents are looked up without regard to
  // order.
  EXPECT_NE(std::find(contents.begin(), contents.end(), first), contents.end());
  EXPECT_NE(std::find(contents.begin(), contents.end(), second), contents.end());
  // Within the same second the second copy gets "-1".
  if (names[1].rfind(names[0], 0) == 0) {
    EXPECT_EQ(names[1], names[0] + "-1");
  }
}

TEST_P(StorageTest, AFileThatCannotBeMovedAsideStaysAndRaises) {
  const Bytes damaged{'V', 'X', 'S', 'O', 1, 0};
  store_->putStoredFile("s.slot", damaged);
  // Switched on after the damaged file is in place, so it is the moving aside that fails.
  // getLocal() must then raise and not hand out an empty slot, whose next flush would overwrite
  // the damaged file.
  store_->failStorage(true);
  try {
    SharedObject::getLocal("s");
    ADD_FAILURE() << "a damaged slot was opened";
  } catch (const StorageError& e) {
    EXPECT_EQ(e.message().rfind("SharedObject: cannot read 's': ", 0), 0u) << e.message();
  }
  store_->failStorage(false);
  EXPECT_EQ(store_->storedFile("s.slot"), damaged);
  EXPECT_EQ(store_->storedFileNames().size(), 1u);
}

// Anything but a regular file in a slot's place is refused without blocking
// (a FIFO would wait for a writer forever), raises, and is left where it is,
// so it is never overwritten either.
TEST(FolderStorage, OnlyARegularFileIsRead) {
  std::string folder = makeTempFolder();
  auto store = platform::storage::SlotStore::folder(folder);
  platform::Context::start(std::make_unique<StoreOnlyBackend>(*store));
  store->putStoredFile("real.slot", FileBuilder().u32(0).withCrc());
  ASSERT_EQ(mkfifo((folder + "/fifo.slot").c_str(), 0600), 0);
  // The link points at a readable slot, so following it would succeed. The refusal below therefore
  // shows that the link itself is what gets judged.
  std::filesystem::create_symlink(folder + "/real.slot", folder + "/link.slot");
  std::filesystem::create_directory(folder + "/folder.slot");
  alarm(20);  // a read that blocks ends the test program instead of hanging it
  for (const std::string name : {"fifo", "link", "folder"}) {
    try {
      SharedObject::getLocal(name);
      ADD_FAILURE() << name << " was read as a slot";
    } catch (const StorageError& e) {
      EXPECT_EQ(e.message(), "SharedObject: cannot read '" + name + "': not a regular file");
    }
    // symlink_status looks at the entry itself, so for the link this checks that the link is still
    // there and not merely its target.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(folder + "/" + name + ".slot"))) << name;
  }
  alarm(0);
  // No name with ".unreadable-" appears: entries that are not regular files are refused in place
  // and not moved aside like damaged files.
  EXPECT_EQ(store->storedFileNames(),
            (std::vector<std::string>{"fifo.slot", "folder.slot", "link.slot", "real.slot"}));
  EXPECT_EQ(SharedObject::getLocal("real")->get_data()->size(), 0u);
  platform::Context::stop();
  std::filesystem::remove_all(folder);
}

// Whatever stands at a name the writer uses (the old temporary name, the
// writer's own next one, the slot's own once it has been read) is never
// written through (a link would carry the save out of the folder) nor waited
// on (a FIFO would block the save for ever). A temporary name is passed over;
// the slot's own entry is replaced by the new file, or, when it is a folder,
// the save fails and leaves nothing behind.
TEST(FolderStorage, NothingAtANameTheWriterUsesIsWrittenThroughOrWaitedOn) {
  namespace fs = std::filesystem;
  // Holds the target of the planted links. It is shared by all rounds and inspected once at the
  // end, when any save that followed a link would show.
  const std::string outside = makeTempFolder();
  const Bytes outsideBytes{'m', 'i', 'n', 'e'};
  {
    std::ofstream out(outside + "/other.file", std::ios::binary);
    out.write(reinterpret_cast<const char*>(outsideBytes.data()), std::streamsize(outsideBytes.size()));
  }
  const struct {
    const char* what;
    std::function<void(const std::string&)> plant;
    fs::file_type type;
  } kinds[] = {
      {"a link to a file elsewhere", [&](const std::string& at) { fs::create_symlink(outside + "/other.file", at); },
       fs::file_type::symlink},
      {"a link to nothing", [&](const std::string& at) { fs::create_symlink(outside + "/none", at); },
       fs::file_type::symlink},
      {"a FIFO", [](const std::string& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }, fs::file_type::fifo},
      {"a folder", [](const std::string& at) { fs::create_directory(at); }, fs::file_type::directory},
  };
  enum class Place { OldTemporary, NextTemporary, Slot };
  for (Place place : {Place::OldTemporary, Place::NextTemporary, Place::Slot}) {
    for (const auto& kind : kinds) {
      SCOPED_TRACE(std::string(kind.what) + (place == Place::OldTemporary    ? " at s.slot.tmp"
                                             : place == Place::NextTemporary ? " at the next temporary name"
                                                                             : " at s.slot"));
      const std::string folder = makeTempFolder();
      platform::storage::FolderSlotStore store(folder);
      std::string used;  // the temporary file of the last save
      // The temporary file is gone once flush() returns, so its name has to be caught while the
      // save is under way.
      store.setWriteHook([&] {
        for (const auto& name : store.storedFileNames())
          if (name.rfind("s.slot.tmp-", 0) == 0) used = name;
      });
      platform::Context::start(std::make_unique<StoreOnlyBackend>(store));
      auto so = SharedObject::getLocal("s");
      so->get_data()->set("v", 1);
      // This first save reveals the temporary name and creates the slot file. The object is also
      // opened before anything is planted, since getLocal() would refuse a link, FIFO or folder at
      // the slot's name.
      so->flush();
      std::string planted = place == Place::OldTemporary ? "s.slot.tmp" : "s.slot";
      if (place == Place::NextTemporary) {
        // "<name>-<serial>": the same writer's next save takes the next serial.
        const std::size_t dash = used.rfind('-');
        ASSERT_NE(dash, std::string::npos) << "no temporary file of the writer's own: " << used;
        // Keeps everything up to the last dash and adds one to the number after it: a name ending
        // in "-7" gives the same name ending in "-8".
        planted = used.substr(0, dash + 1) + std::to_string(std::stoul(used.substr(dash + 1)) + 1);
      }
      // The planted entry needs the name free, as creating a link, FIFO or folder over an existing
      // file fails.
      if (place == Place::Slot) fs::remove(folder + "/s.slot");
      kind.plant(folder + "/" + planted);
      so->get_data()->set("v", 2);
      // Of the twelve combinations of place and kind, this is the only one in which the save must
      // fail.
      const bool refused = place == Place::Slot && kind.type == fs::file_type::directory;
      alarm(20);  // a save that blocks ends the test program instead of hanging it
      if (refused) {
        EXPECT_THROW(so->flush(), StorageError);
      } else {
        EXPECT_EQ(so->flush(), SharedObjectFlushStatus::FLUSHED);
      }
      alarm(0);
      platform::Context::stop();
      if (place == Place::Slot) {
        // Holds for the refused save too: its temporary file must not stay behind next to the
        // folder.
        EXPECT_EQ(store.storedFileNames(), std::vector<std::string>{"s.slot"});
        EXPECT_EQ(fs::symlink_status(folder + "/s.slot").type(), refused ? kind.type : fs::file_type::regular);
      } else {
        // The planted entry is still listed and, as checked below, still of its own kind, so the
        // writer neither used nor removed it. No other temporary file remains.
        EXPECT_EQ(store.storedFileNames(), (std::vector<std::string>{"s.slot", planted}));
        EXPECT_EQ(fs::symlink_status(folder + "/s.slot").type(), fs::file_type::regular);
        EXPECT_EQ(fs::symlink_status(folder + "/" + planted).type(), kind.type);
      }
      if (!refused) {
        // A new context has no object for "s" yet, so the value 2 must come from the file.
        platform::Context::start(std::make_unique<StoreOnlyBackend>(store));
        EXPECT_EQ(SharedObject::getLocal("s")->get_data()->get("v").asInt(), 2);
        platform::Context::stop();
      }
      // Removes a planted link itself and not its target, so the outside folder is intact for the
      // checks after the loops.
      fs::remove_all(folder);
    }
  }
  // Also covers the link to nothing: a save written through it would have created "none" here.
  EXPECT_EQ(platform::storage::SlotStore::folder(outside)->storedFileNames(), std::vector<std::string>{"other.file"});
  EXPECT_EQ(platform::storage::SlotStore::folder(outside)->storedFile("other.file"), outsideBytes);
  fs::remove_all(outside);
}

}  // namespace
}  // namespace storage_test
