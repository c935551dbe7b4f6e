#pragma once
// The process entry and the process-wide trace output.

#include <functional>
#include <string>

namespace runtime {

// Runs the program's main function. An error that reaches here is printed as
// "Error : <message>\n" and the process status is -1; otherwise 0. `cleanup`
// runs on both ways out (the platform stops its devices there).
int runProcess(const std::function<void()>& main, const std::function<void()>& cleanup = nullptr);

// The trace function: log lines of every layer pass through it, so that a
// handler (the engine's log front end) can take them over.
using TraceHandler = std::function<void(const std::string&)>;
void trace(const std::string& line);
// Installs a handler; a null handler restores the default (standard error).
void setTraceHandler(TraceHandler handler);

}  // namespace runtime
