#pragma once
// The one engine error type: misuse is reported by raising it with a message.

#include <cstdint>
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

// The platform's argument error: a call that does not fit its function. Its
// number says which rule the call broke.
class ArgumentError : public Error {
 public:
  // The number of arguments differs from the function's own.
  static constexpr int32_t ARGUMENT_COUNT_MISMATCH = 1063;

  ArgumentError(int32_t errorID, std::string message) : Error(std::move(message)), errorID_(errorID) {}
  int32_t errorID() const noexcept { return errorID_; }

 private:
  int32_t errorID_;
};

}  // namespace runtime
