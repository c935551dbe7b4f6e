#pragma once
// The encoded bytes of a sound (internal), immutable and shared by the sounds,
// decode jobs, samples and streams made from them: a copy of their own, or
// bytes of the program image (the embedded resources), read where they lie.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace platform::media {

class EncodedBytes {
 public:
  EncodedBytes() = default;
  static EncodedBytes copyOf(const uint8_t* data, std::size_t size) {
    auto owned = std::make_shared<const std::vector<uint8_t>>(data, data + size);
    return EncodedBytes(owned, owned->data(), owned->size());
  }
  // Bytes that live as long as the process.
  static EncodedBytes inImage(const uint8_t* data, std::size_t size) { return EncodedBytes(nullptr, data, size); }

  const uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }
  bool sameAs(const uint8_t* data, std::size_t size) const {
    return size_ == size && (size == 0 || std::memcmp(data_, data, size) == 0);
  }
  explicit operator bool() const { return owner_ || data_; }

 private:
  EncodedBytes(std::shared_ptr<const std::vector<uint8_t>> owner, const uint8_t* data, std::size_t size)
      : owner_(std::move(owner)), data_(data), size_(size) {}

  std::shared_ptr<const std::vector<uint8_t>> owner_;
  const uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace platform::media
