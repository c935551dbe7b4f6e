#pragma once
// An address to open, as getURL takes it.

#include <string>
#include <utility>

namespace platform::utils {

struct URLRequest {
  std::string url;

  URLRequest() = default;
  explicit URLRequest(std::string address) : url(std::move(address)) {}
};

}  // namespace platform::utils
