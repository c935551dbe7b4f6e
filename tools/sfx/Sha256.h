#pragma once
// SHA-256, enough of it to fingerprint the synthesised samples.

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace sfx {

class Sha256 {
 public:
  Sha256();
  void update(std::span<const uint8_t> bytes);
  std::array<uint8_t, 32> finish();
  // Lowercase hex of the digest of everything updated so far (ends the hash).
  std::string hex();

 private:
  void block(const uint8_t* p);

  std::array<uint32_t, 8> h_;
  std::array<uint8_t, 64> buf_{};
  std::size_t used_ = 0;
  uint64_t length_ = 0;
};

}  // namespace sfx
