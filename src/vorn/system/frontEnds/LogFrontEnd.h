#pragma once
// The log's front end (VxG::log). Without the debugger overlay its log
// operations record nothing; what works is taking over the process-wide trace
// hook, so that traces become log entries, and handing it back.

#include "runtime/Dynamic.h"
#include "runtime/Entry.h"
#include "runtime/Object.h"

namespace vorn::system::debug {
class LogStyle;
}

namespace vorn::system::frontEnds {

class LogFrontEnd : public runtime::Object {
  VORN_CLASS()
 public:
  // The hook as it was when this front end was made (the runtime's default).
  runtime::TraceFunction _standardTraceFunction;

  void init();

  virtual void add(const runtime::Dynamic& data);
  virtual void warn(const runtime::Dynamic& data);
  virtual void error(const runtime::Dynamic& data);
  virtual void notice(const runtime::Dynamic& data);
  virtual void advanced(const runtime::Dynamic& data, const runtime::Ref<debug::LogStyle>& style,
                        bool fireOnce = false);
  virtual void clear();
  // True: the hook becomes a fresh function passing traces to processTraceData;
  // false: the hook becomes _standardTraceFunction, whatever it is now.
  virtual bool set_redirectTraces(bool redirect);
  // One trace as one NORMAL entry: the value, then its further values.
  virtual void processTraceData(const runtime::Dynamic& data, const runtime::PosInfos& info);

  bool get_redirectTraces() const { return redirectTraces; }

 private:
  bool redirectTraces = false;
};

}  // namespace vorn::system::frontEnds
