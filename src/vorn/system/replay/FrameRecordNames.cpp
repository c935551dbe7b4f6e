/*
 * Describes the step record to the reflection runtime, including its text conversion in both
 * directions.
 */
#include "vorn/system/replay/FrameRecord.h"

#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/system/replay/CodeValuePair.h"
#include "vorn/system/replay/MouseRecord.h"
#include <cmath>

namespace vorn::system::replay {

using runtime::Dynamic;
using runtime::formatInt;
using runtime::make;
using runtime::Ref;

const runtime::ClassInfo& FrameRecord::staticClass() {
  static const runtime::ClassInfo info("vorn.system.replay.FrameRecord", &Object::staticClass(),
                                       [](runtime::ClassInfo& c) {
    // load is wrapped because the member takes a string_view, while callers by name pass a string.
    // The view is valid for the length of the call, and load copies the numbers out without
    // keeping any part of the text.
    runtime::ClassBuilder<FrameRecord>(c)
        .var("frame", &FrameRecord::frame)
        .var("keys", &FrameRecord::keys)
        .var("mouse", &FrameRecord::mouse)
        .method(VORN_METHOD(FrameRecord, create))
        .method(VORN_METHOD(FrameRecord, destroy))
        .method(VORN_METHOD(FrameRecord, save))
        // The line viewed is the string given.
        .method("load", [](FrameRecord& r, const std::string& line) { return r.load(line); })
        .creatable();
  });
  return info;
}

}  // namespace vorn::system::replay
