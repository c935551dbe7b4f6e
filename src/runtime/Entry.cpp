/*
 * Runs the program's main function behind an exception barrier and routes text output through two
 * replaceable hooks, one for traces and one for messages to the user. Both trace overloads end in
 * the one trace hook, and setTraceHandler wraps its handler as such a hook. Each hook is a
 * function-local static, so it exists from its first use, even during static initialization.
 */
#include "runtime/Entry.h"

#include <cstdio>
#include <exception>

#include "runtime/Error.h"

namespace runtime {

namespace {

TraceFunction& traceHook() {
  static TraceFunction hook = defaultTrace;
  return hook;
}

TraceHandler& userMessageHandler() {
  static TraceHandler handler;
  return handler;
}

void runCleanup(const std::function<void()>& cleanup) {
  if (!cleanup) return;
  // An exception caught here is printed and dropped, so the status already decided by main is
  // still returned.
  try {
    cleanup();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Error : %s\n", e.what());
  }
}

// The source path from its "src/" folder on, as the sources name each other.
std::string sourceName(const char* path) {
  std::string name(path);
  // The last "/src/" counts: "/a/src/b/src/runtime/X.cpp" gives "runtime/X.cpp". A path without
  // one is kept whole.
  std::size_t at = name.rfind("/src/");
  return at == std::string::npos ? name : name.substr(at + 5);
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

std::string traceText(const Dynamic& value, const PosInfos& where) {
  std::string text = value.toString();
  if (where.customParams)
    for (const Dynamic& more : *where.customParams) text.append(",").append(more.toString());
  return text;
}

void defaultTrace(const Dynamic& value, const PosInfos& where) {
  std::printf("%s:%d: %s\n", where.fileName.c_str(), where.lineNumber, traceText(value, where).c_str());
}

TraceFunction getTraceFunction() { return traceHook(); }

// The default replaces a null function, so the hook is never empty and trace calls it unchecked.
void setTraceFunction(TraceFunction function) { traceHook() = function ? std::move(function) : defaultTrace; }

void trace(const Dynamic& value, const PosInfos& where) {
  // A copy: the hook may replace itself while it runs.
  TraceFunction hook = traceHook();
  hook(value, where);
}

void trace(const std::string& line, const char* file, int32_t lineNumber, const char* function) {
  PosInfos pos;
  pos.fileName = sourceName(file);
  pos.lineNumber = lineNumber;
  pos.methodName = function;
  trace(Dynamic(line), pos);
}

void setTraceHandler(TraceHandler handler) {
  // Tested before wrapping, because a lambda around an empty handler would itself count as a
  // function.
  if (!handler) {
    setTraceFunction(nullptr);
    return;
  }
  setTraceFunction(
      [handler = std::move(handler)](const Dynamic& value, const PosInfos& where) { handler(traceText(value, where)); });
}

void tellUser(const std::string& message) {
  // A copy: the handler may replace itself while it runs.
  TraceHandler handler = userMessageHandler();
  if (handler) {
    handler(message);
    return;
  }
  std::fprintf(stderr, "%s\n", message.c_str());
}

void setUserMessageHandler(TraceHandler handler) { userMessageHandler() = std::move(handler); }

}  // namespace runtime
