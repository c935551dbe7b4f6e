#include "vorn/util/VxStringUtil.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"
#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/math/VxMath.h"
#include "vorn/system/frontEnds/DebuggerFrontEnd.h"

namespace vorn::util {

using runtime::Dynamic;
using runtime::formatFloat;
using runtime::formatInt;
using runtime::Ref;

const runtime::ClassInfo& VxStringUtil::staticClass() {
  using runtime::CallArgs;
  using runtime::fromDynamic;
  using runtime::toDynamic;
  static const runtime::ClassInfo info("vorn.util.VxStringUtil", nullptr, [](runtime::ClassInfo& c) {
    auto optionalArray = [](const auto& values) { return values ? toDynamic(*values) : Dynamic(); };
    runtime::ClassBuilder<runtime::Object>(c)
        .staticMethod("formatTicks",
                      [](const CallArgs& a) { return Dynamic(formatTicks(a.integer(0), a.integer(1))); })
        .staticMethod("formatTime",
                      [](const CallArgs& a) { return Dynamic(formatTime(a.num(0), a.boolean(1))); })
        .staticMethod("formatArray", [](const CallArgs& a) { return Dynamic(formatArray(a[0].asArray())); })
        .staticMethod("formatStringMap",
                      [](const CallArgs& a) { return Dynamic(formatStringMap(a[0].asRecord())); })
        .staticMethod("formatMoney",
                      [](const CallArgs& a) {
                        return Dynamic(formatMoney(a.num(0), a.boolean(1, true), a.boolean(2, true)));
                      })
        .staticMethod("formatBytes",
                      [](const CallArgs& a) { return Dynamic(formatBytes(a.num(0), a.integer(1, 2))); })
        .staticMethod("filterDigits", [](const CallArgs& a) { return Dynamic(filterDigits(a.str(0))); })
        .staticMethod("htmlFormat",
                      [](const CallArgs& a) {
                        return Dynamic(htmlFormat(a.str(0), a.integer(1, 12), a.str(2, "FFFFFF"), a.boolean(3),
                                                  a.boolean(4), a.boolean(5)));
                      })
        .staticMethod("getDomain", [](const CallArgs& a) { return Dynamic(getDomain(a.str(0))); })
        .staticMethod("sameClassName",
                      [](const CallArgs& a) { return Dynamic(sameClassName(a[0], a[1], a.boolean(2, true))); })
        .staticMethod("toIntArray", [=](const CallArgs& a) { return optionalArray(toIntArray(a.str(0))); })
        .staticMethod("toFloatArray", [=](const CallArgs& a) { return optionalArray(toFloatArray(a.str(0))); })
        .staticMethod("arrayToCSV",
                      [](const CallArgs& a) {
                        return Dynamic(arrayToCSV(fromDynamic<std::vector<int32_t>>(a[0]), a.integer(1),
                                                  a.boolean(2)));
                      })
        .staticMethod("bitmapToCSV",
                      [](const CallArgs& a) {
                        std::optional<std::vector<int32_t>> map;
                        if (a.has(3)) map = fromDynamic<std::vector<int32_t>>(a[3]);
                        return Dynamic(bitmapToCSV(a.obj<platform::display::BitmapData>(0), a.boolean(1),
                                                   a.integer(2, 1), map));
                      })
        .staticMethod("imageToCSV",
                      [](const CallArgs& a) {
                        return Dynamic(imageToCSV(a[0], a.boolean(1), a.integer(2, 1)));
                      })
        .staticMethod("getDebugString", [](const CallArgs& a) {
          return Dynamic(getDebugString(fromDynamic<std::vector<Ref<LabelValuePair>>>(a[0])));
        });
  });
  return info;
}

}  // namespace vorn::util
