#pragma once
// The one engine error type: misuse is reported by raising it with a message.

#include <exception>
#include <string>

namespace runtime {

class Error : public std::exception {
 public:
  explicit Error(std::string message) : message_(std::move(message)) {}
  const std::string& message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

}  // namespace runtime
