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
  auto entry = runtime::newArray({data});
  if (const auto& more = info.customParams)
    for (std::size_t i = 0; i < more->size(); ++i) entry->push_back((*more)[i]);
  advanced(Dynamic(entry), debug::LogStyle::NORMAL, true);
}

namespace {

// A call-site record given by name: a record with the fields of PosInfos.
PosInfos posInfosOf(const Dynamic& value) {
  PosInfos info;
  if (auto record = value.asRecord()) {
    info.fileName = record->get("fileName").asString();
    info.lineNumber = record->get("lineNumber").asInt();
    info.className = record->get("className").asString();
    info.methodName = record->get("methodName").asString();
    info.customParams = record->get("customParams").asArray();
  }
  return info;
}

}  // namespace

const runtime::ClassInfo& LogFrontEnd::staticClass() {
  using Builder = runtime::ClassBuilder<LogFrontEnd>;
  static const runtime::ClassInfo info("vorn.system.frontEnds.LogFrontEnd", &Object::staticClass(),
                                       [](runtime::ClassInfo& c) {
    auto oneValue = [](void (LogFrontEnd::*op)(const Dynamic&)) {
      return [op](LogFrontEnd& l, const CallArgs& a) {
        (l.*op)(a[0]);
        return Dynamic();
      };
    };
    Builder(c)
        .prop("redirectTraces", &LogFrontEnd::redirectTraces, &LogFrontEnd::set_redirectTraces)
        .accessors("_standardTraceFunction",
                   [](LogFrontEnd& l) {
                     runtime::TraceFunction fn = l._standardTraceFunction;
                     return Dynamic(runtime::make<runtime::Function>(
                         [fn](const runtime::DynArray& a) {
                           if (fn) fn(a.size() > 0 ? a[0] : Dynamic(), posInfosOf(a.size() > 1 ? a[1] : Dynamic()));
                           return Dynamic();
                         },
                         2));
                   })
        .method("add", oneValue(&LogFrontEnd::add))
        .method("warn", oneValue(&LogFrontEnd::warn))
        .method("error", oneValue(&LogFrontEnd::error))
        .method("notice", oneValue(&LogFrontEnd::notice))
        .method("advanced",
                [](LogFrontEnd& l, const CallArgs& a) {
                  l.advanced(a[0], a.obj<debug::LogStyle>(1), a.boolean(2));
                  return Dynamic();
                })
        .method("clear", &LogFrontEnd::clear)
        .method("set_redirectTraces",
                [](LogFrontEnd& l, const CallArgs& a) { return Dynamic(l.set_redirectTraces(a.boolean(0))); })
        .method("processTraceData", [](LogFrontEnd& l, const CallArgs& a) {
          l.processTraceData(a[0], posInfosOf(a[1]));
          return Dynamic();
        })
        .creatable();
  });
  return info;
}

}  // namespace vorn::system::frontEnds
