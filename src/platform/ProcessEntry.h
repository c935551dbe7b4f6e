#pragma once
// The process entry of a program on the platform.

#include <functional>
#include <memory>

namespace platform::backend {
class Backend;
}

namespace platform {

class ProcessEntry {
 public:
  // What run returns when an error escaped.
  static constexpr int FAILED = -1;

  // Starts the Context with the backend, runs the caller's bootstrap (the
  // statics of the engine and the game), then the application entry, and
  // stops the Context on every way out. Returns 0; for an error that escapes,
  // stops the Context first, then prints "Error : <message>\n" to standard
  // error and returns FAILED.
  static int run(std::unique_ptr<backend::Backend> backend, const std::function<void()>& bootstrap,
                 const std::function<void()>& applicationMain);
};

}  // namespace platform
