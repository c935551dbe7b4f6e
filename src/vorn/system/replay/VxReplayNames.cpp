/*
 * Describes the recorder to the runtime's reflection, so that its fields and methods can be
 * reached by name. The description is a function-local static: the first call builds it and later
 * calls return the same object. Fields are bound to the members themselves, while the record list
 * goes through a getter.
 */
#include "vorn/system/replay/VxReplay.h"

#include <algorithm>

#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/input/keyboard/VxKeyboard.h"
#include "vorn/system/frontEnds/InputFrontEnd.h"
#include "vorn/system/replay/CodeValuePair.h"
#include "vorn/system/replay/FrameRecord.h"
#include "vorn/system/replay/MouseRecord.h"
#include "vorn/util/VxArrayUtil.h"

namespace vorn::system::replay {

using runtime::Dynamic;
using runtime::formatInt;
using runtime::make;
using runtime::Ref;
using runtime::wrapAdd;

const runtime::ClassInfo& VxReplay::staticClass() {
  static const runtime::ClassInfo info(
      "vorn.system.replay.VxReplay", &Object::staticClass(), [](runtime::ClassInfo& c) {
        // The strings are the names callers look up, so a renamed member should keep its string.
        // _frames yields a converted Dynamic, or an empty one once destroy has dropped the list.
        // append and staticInit are not listed.
        runtime::ClassBuilder<VxReplay>(c)
            .var("seed", &VxReplay::seed)
            .var("frame", &VxReplay::frame)
            .var("frameCount", &VxReplay::frameCount)
            .var("finished", &VxReplay::finished)
            .accessors("_frames", [](VxReplay& r) { return r._frames ? runtime::toDynamic(*r._frames) : Dynamic(); })
            .var("_capacity", &VxReplay::_capacity)
            .var("_marker", &VxReplay::_marker)
            .method(VORN_METHOD(VxReplay, destroy))
            .method(VORN_METHOD(VxReplay, create))
            // The text viewed is the string given.
            .method("load", [](VxReplay& r, const std::string& text) { r.load(text); })
            .method(VORN_METHOD(VxReplay, save))
            .method(VORN_METHOD(VxReplay, recordFrame))
            .method(VORN_METHOD(VxReplay, playNextFrame))
            .method(VORN_METHOD(VxReplay, rewind))
            .method(VORN_METHOD(VxReplay, init))
            .creatable();
      });
  return info;
}

}  // namespace vorn::system::replay
