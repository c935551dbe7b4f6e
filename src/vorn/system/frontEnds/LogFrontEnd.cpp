/*
 * Switches the process-wide trace hook between the function found at init and one that turns
 * traces into log entries. While redirected, a trace goes from the hook to processTraceData, which
 * packs its values into one array and hands that to advanced. The log operations have empty bodies
 * here, but they are virtual, so a subclass can receive the entries by overriding advanced.
 */
#include "vorn/system/frontEnds/LogFrontEnd.h"

#include <memory>

#include "runtime/Reflect.h"
#include "vorn/system/debug/LogStyle.h"

namespace vorn::system::frontEnds {

using runtime::CallArgs;
using runtime::Dynamic;
using runtime::PosInfos;

void LogFrontEnd::init() {
  redirectTraces = false;
  // Has to run before set_redirectTraces(false), which installs whatever is stored here.
  _standardTraceFunction = runtime::getTraceFunction();
}

void LogFrontEnd::add(const Dynamic&) {}
void LogFrontEnd::warn(const Dynamic&) {}
void LogFrontEnd::error(const Dynamic&) {}
void LogFrontEnd::notice(const Dynamic&) {}
void LogFrontEnd::advanced(const Dynamic&, const runtime::Ref<debug::LogStyle>&, bool) {}
void LogFrontEnd::clear() {}

bool LogFrontEnd::set_redirectTraces(bool redirect) {
  if (redirect) {
    // Held weakly: the hook outlives any front end, and a front end that is
    // gone hands nothing on.
    std::weak_ptr<LogFrontEnd> weak = self<LogFrontEnd>();
    // Each call with true installs a new closure, even when traces are already redirected. The
    // lock also keeps the front end alive until processTraceData returns.
    runtime::setTraceFunction([weak](const Dynamic& data, const PosInfos& info) {
      if (auto log = weak.lock()) log->processTraceData(data, info);
    });
  } else {
    runtime::setTraceFunction(_standardTraceFunction);
  }
  redirectTraces = redirect;
  return redirect;
}

void LogFrontEnd::processTraceData(const Dynamic& data, const PosInfos& info) {
  // A trace of 5 with the further values 7 and 8 becomes the single entry [5, 7, 8]; without
  // further values it is [5].
  auto entry = runtime::newArray({data});
  if (const auto& more = info.customParams)
    for (std::size_t i = 0; i < more->size(); ++i) entry->push_back((*more)[i]);
  advanced(Dynamic(entry), debug::LogStyle::NORMAL, true);
}

}  // namespace vorn::system::frontEnds
