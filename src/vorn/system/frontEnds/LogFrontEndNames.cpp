/*
 * Describes the log front end to the runtime's reflection and converts between the runtime's
 * dynamic values and the C++ trace types. A call site arrives by name as a record and is turned
 * into PosInfos before it reaches processTraceData or the standard trace function. The redirect
 * flag is registered with its setter, because storing the flag alone would leave the trace hook
 * unchanged.
 */
#include "vorn/system/frontEnds/LogFrontEnd.h"

#include "runtime/Reflect.h"
#include "vorn/system/debug/LogStyle.h"
#include <memory>

namespace vorn::system::frontEnds {

using runtime::Dynamic;
using runtime::PosInfos;

namespace {

// A call-site record given by name: a record with the fields of PosInfos.
PosInfos posInfosOf(const Dynamic& value) {
  // A value that is not a record, null included, yields a PosInfos with its default contents, so
  // the call site may be left out.
  PosInfos info;
  if (auto record = value.asRecord()) {
    info.fileName = record->get("fileName").asString();
    info.lineNumber = record->get("lineNumber").asInt();
    info.className = record->get("className").asString();
    info.methodName = record->get("methodName").asString();
    // These become the values that processTraceData appends after the traced one.
    info.customParams = record->get("customParams").asArray();
  }
  return info;
}

}  // namespace

const runtime::ClassInfo& LogFrontEnd::staticClass() {
  using Builder = runtime::ClassBuilder<LogFrontEnd>;
  static const runtime::ClassInfo info("vorn.system.frontEnds.LogFrontEnd", &Object::staticClass(),
                                       [](runtime::ClassInfo& c) {
    Builder(c)
        .prop("redirectTraces", &LogFrontEnd::redirectTraces, &LogFrontEnd::set_redirectTraces)
        .accessors("_standardTraceFunction",
                   [](LogFrontEnd& l) {
                     // The function is copied out of the front end, so the wrapper works without
                     // it and keeps calling this function even if the field changes later.
                     runtime::TraceFunction fn = l._standardTraceFunction;
                     // Every read makes a new wrapper, so two reads give different function
                     // objects.
                     return Dynamic(runtime::make<runtime::Function>(
                         [fn](const runtime::DynArray& a) {
                           // Missing arguments are filled in: a call with just "x" traces "x" with
                           // a default call site, and a call with none traces a null value. An
                           // empty hook makes the call do nothing.
                           if (fn) fn(a.size() > 0 ? a[0] : Dynamic(), posInfosOf(a.size() > 1 ? a[1] : Dynamic()));
                           return Dynamic();
                         },
                         2));
                   })
        .method(VORN_METHOD(LogFrontEnd, add))
        .method(VORN_METHOD(LogFrontEnd, warn))
        .method(VORN_METHOD(LogFrontEnd, error))
        .method(VORN_METHOD(LogFrontEnd, notice))
        .method(VORN_METHOD(LogFrontEnd, advanced))
        .method(VORN_METHOD(LogFrontEnd, clear))
        .method(VORN_METHOD(LogFrontEnd, set_redirectTraces))
        // The call site by name is a record of PosInfos' fields.
        .method("processTraceData",
                [](LogFrontEnd& l, const Dynamic& data, const Dynamic& info) {
                  l.processTraceData(data, posInfosOf(info));
                })
        .creatable();
  });
  return info;
}

}  // namespace vorn::system::frontEnds
