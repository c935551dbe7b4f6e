// Sequences of byte-array operations, the input read as a program. A read or
// copy that fails leaves the position where it was; positions and lengths are
// kept within a few KiB of the content, since a huge one is the caller's
// choice (the array grows to it), not outside input. An input's work is
// bounded too: a few bytes of program can inflate an array to 1 MiB and then
// copy or compress it step after step, so once the arrays' sizes summed over
// the steps pass kWork the rest of the program is not run. A few steps on a
// 1 MiB array are enough to reach every path; more only take time, which
// the sanitizers make about a second per 16 MiB of compressing, several
// seconds on a busy machine, where the time-out is ten.

#include "platform/PlatformError.h"
#include "platform/utils/ByteArray.h"
#include "support/FuzzInput.h"

using platform::utils::ByteArray;
using platform::utils::Endian;
using runtime::make;
using runtime::Ref;

namespace {

constexpr uint32_t kRoom = 4096;
constexpr std::size_t kWork = 4u << 20;

void step(fuzz::FuzzInput& in, Ref<ByteArray>& a, Ref<ByteArray>& b) {
  const uint8_t op = in.u8();
  switch (op % 32) {
    case 0: a->writeBoolean(in.u8() & 1); break;
    case 1: a->writeByte(static_cast<int32_t>(in.u32())); break;
    case 2: a->writeShort(static_cast<int32_t>(in.u32())); break;
    case 3: a->writeInt(static_cast<int32_t>(in.u32())); break;
    case 4: a->writeUnsignedInt(in.u32()); break;
    case 5: a->writeFloat(in.f64()); break;
    case 6: a->writeDouble(in.f64()); break;
    case 7: a->readBoolean(); break;
    case 8: a->readByte(); break;
    case 9: a->readUnsignedByte(); break;
    case 10: a->readShort(); break;
    case 11: a->readUnsignedShort(); break;
    case 12: a->readInt(); break;
    case 13: a->readUnsignedInt(); break;
    case 14: a->readFloat(); break;
    case 15: a->readDouble(); break;
    case 16: a->writeUTF(in.text(70000)); break;
    case 17: a->readUTF(); break;
    case 18: a->writeUTFBytes(in.text(kRoom)); break;
    case 19: a->readUTFBytes(in.below(a->get_length() + kRoom)); break;
    case 20: a->writeBytes(in.u8() & 1 ? a : b, in.below(kRoom), in.below(kRoom)); break;
    case 21: a->readBytes(in.u8() & 1 ? a : b, in.below(kRoom), in.below(kRoom)); break;
    case 22: a->set_position(in.below(a->get_length() + kRoom)); break;
    case 23: a->set_length(in.below(a->get_length() + kRoom)); break;
    case 24: a->set_endian(in.u8() & 1 ? Endian::LITTLE_ENDIAN : Endian::BIG_ENDIAN); break;
    case 25: a->clear(); break;
    case 26: a->compress(); break;
    case 27: a->uncompress(in.below(1u << 20) + 1); break;
    case 28: std::swap(a, b); break;
    case 29: a->toString(); break;
    case 30: a->get_bytesAvailable(); break;
    default: b = ByteArray::fromBytes(a->data); break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput in(data, size);
  auto a = make<ByteArray>();
  auto b = make<ByteArray>();
  std::size_t work = 0;
  while (!in.empty()) {
    work += a->data.size() + b->data.size();
    if (work > kWork) break;
    const uint32_t position = a->get_position();
    const std::vector<uint8_t> before = a->data;
    try {
      step(in, a, b);
    } catch (const platform::PlatformError&) {
      // Refused operations change nothing of the array they work on.
      fuzz::check(a->get_position() == position, "a refused operation keeps the position");
      fuzz::check(a->data == before, "a refused operation keeps the content");
    }
  }
  return 0;
}
