#include "runtime/Entry.h"

#include <cstdio>
#include <exception>

#include "runtime/Error.h"

namespace runtime {

namespace {

TraceHandler& traceHandler() {
  static TraceHandler handler;
  return handler;
}

void runCleanup(const std::function<void()>& cleanup) {
  if (!cleanup) return;
  try {
    cleanup();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Error : %s\n", e.what());
  }
}

}  // namespace

int runProcess(const std::function<void()>& main, const std::function<void()>& cleanup) {
  int status = 0;
  try {
    main();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Error : %s\n", e.what());
    status = -1;
  }
  runCleanup(cleanup);
  std::fflush(stdout);
  return status;
}

void trace(const std::string& line) {
  if (traceHandler()) {
    traceHandler()(line);
    return;
  }
  std::fprintf(stderr, "%s\n", line.c_str());
}

void setTraceHandler(TraceHandler handler) { traceHandler() = std::move(handler); }

}  // namespace runtime
