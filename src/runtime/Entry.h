#pragma once
// The process entry and the process-wide trace hook.

#include <cstdint>
#include <functional>
#include <string>

#include "runtime/Callback.h"
#include "runtime/Dynamic.h"

namespace runtime {

// Runs the program's main function. An error that reaches here is printed as
// "Error : <message>\n" and the process status is -1; otherwise 0. `cleanup`
// runs on both ways out (the platform stops its devices there).
int runProcess(const std::function<void()>& main, const std::function<void()>& cleanup = nullptr);

// Where a trace call was made, and the further values it was given.
struct PosInfos {
  std::string fileName;
  int32_t lineNumber = 0;
  std::string className;
  std::string methodName;
  Ref<DynArray> customParams;  // null when the call had no further values
};

// The trace hook: every trace of every layer passes through it, so that the
// engine's log front end can take traces over and hand them back.
using TraceFunction = Callback<void(const Dynamic&, const PosInfos&)>;

// The hook's default: "<file>:<line>: <text>\n" on the standard output, the
// text being the value and each further value after a ",".
void defaultTrace(const Dynamic& value, const PosInfos& where);
TraceFunction getTraceFunction();
// A null function puts the default back.
void setTraceFunction(TraceFunction function);

void trace(const Dynamic& value, const PosInfos& where);
// A line traced from the calling place (the defaults name it).
void trace(const std::string& line, const char* file = __builtin_FILE(), int32_t lineNumber = __builtin_LINE(),
           const char* function = __builtin_FUNCTION());

// The value and its further values as one text, as the default prints it.
std::string traceText(const Dynamic& value, const PosInfos& where);

// Installs a hook that hands each trace's text to the handler; a null
// handler puts the default back.
using TraceHandler = std::function<void(const std::string&)>;
void setTraceHandler(TraceHandler handler);

// A message to the person running the program, saying what happened and what
// it means: one line on the standard error, with no source position. It is
// not a trace (a trace's place in the sources means nothing to a player), so
// the trace hook never sees it.
void tellUser(const std::string& message);
// Hands each message to the handler instead; a null handler puts the
// standard error back.
void setUserMessageHandler(TraceHandler handler);

}  // namespace runtime
