#pragma once
// The fuzzer's bytes read as a program: small numbers, flags and pieces of
// text for the targets that run sequences of operations. Reads past the end
// give zeros, so every input is a whole program.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/Entry.h"

namespace fuzz {

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool empty() const { return at_ >= size_; }
  std::size_t left() const { return empty() ? 0 : size_ - at_; }

  uint8_t u8() { return empty() ? 0 : data_[at_++]; }
  uint16_t u16() { return static_cast<uint16_t>(u8() << 8 | u8()); }
  uint32_t u32() { return uint32_t{u16()} << 16 | u16(); }
  double f64() {
    uint64_t bits = uint64_t{u32()} << 32 | u32();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  // A number below `bound` (bound > 0).
  uint32_t below(uint32_t bound) { return u32() % bound; }
  // Up to `most` of the next bytes, as text.
  std::string text(std::size_t most) {
    std::size_t n = u16();
    if (n > most) n = most;
    if (n > left()) n = left();
    std::string s(reinterpret_cast<const char*>(data_ + at_), n);
    at_ += n;
    return s;
  }

 private:
  const uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// Log lines of refused inputs would only slow the fuzzer down.
inline void quietTraces() {
  runtime::setTraceHandler([](const std::string&) {});
}

// A broken property: abort, so that the fuzzer keeps the input.
inline void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
  }
}

}  // namespace fuzz
