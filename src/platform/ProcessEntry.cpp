#include "platform/ProcessEntry.h"

#include <cstdio>
#include <exception>
#include <string>

#include "platform/Context.h"
#include "platform/backend/Backend.h"

namespace platform {

namespace {

// Stops the context; an error on the way out is reported, never thrown on.
bool stopContext(std::string& message) {
  try {
    Context::stop();
    return true;
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
    message = "unknown error";
  }
  return false;
}

}  // namespace

int ProcessEntry::run(std::unique_ptr<backend::Backend> backend, const std::function<void()>& bootstrap,
                      const std::function<void()>& applicationMain) {
  std::string message;
  bool failed = false;
  try {
    Context::start(std::move(backend));
    if (bootstrap) bootstrap();
    if (applicationMain) applicationMain();
  } catch (const std::exception& e) {
    failed = true;
    message = e.what();
  } catch (...) {
    // Not one of ours, but the devices must still be closed and a status given.
    failed = true;
    message = "unknown error";
  }
  std::string stopMessage;
  bool stopped = stopContext(stopMessage);
  if (failed) std::fprintf(stderr, "Error : %s\n", message.c_str());
  if (!stopped) std::fprintf(stderr, "Error : %s\n", stopMessage.c_str());
  std::fflush(stdout);
  std::fflush(stderr);
  return failed || !stopped ? FAILED : 0;
}

}  // namespace platform
