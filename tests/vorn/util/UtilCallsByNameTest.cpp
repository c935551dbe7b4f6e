// The utilities' members called by name with and without the arguments their
// C++ signatures give defaults: a left-out argument takes the header's
// default, a left-out one without a default reads as null does (0, false, "").

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "support/ByName.h"
#include "support/EngineTest.h"
#include "vorn/math/VxPoint.h"
#include "vorn/util/VxArrayUtil.h"
#include "vorn/util/VxColor.h"
#include "vorn/util/VxPool.h"
#include "vorn/util/VxStringUtil.h"
#include "vorn/util/VxTimer.h"
#include "vorn/util/helpers/Bounds.h"
#include "vorn/util/helpers/VxPointRangeBounds.h"
#include "vorn/util/vxsignal/VxTypedSignal.h"

namespace {

using bynametest::callStatic;
using bynametest::classNamed;
using runtime::callMethod;
using runtime::Dynamic;
using runtime::getField;
using runtime::make;
using runtime::newArray;
using runtime::Ref;

class UtilCallsByNameTest : public EngineTest {};

// Colours travel as signed 32-bit integers, so an expected colour has to be cast the same way:
// 0xFF010203 becomes -16711165.
Dynamic color(uint32_t argb) { return Dynamic(static_cast<int32_t>(argb)); }

TEST_F(UtilCallsByNameTest, ArgumentsLeftOutTakeTheHeadersDefaults) {
  struct Case {
    const char* call;
    // Runs the call from scratch, building any object it needs, so that it can be repeated without
    // a different result.
    std::function<Dynamic()> act;
    Dynamic expected;
  };
  // How the less plain results arise: fromRGB(1, 2) has no default for blue, which becomes 0,
  // while the alpha keeps its default 0xFF. In toHexString the first false drops the alpha digits
  // 0A and the second the 0x prefix. formatTime drops the half second unless asked for it. The
  // last false of formatMoney swaps point and comma. 1234567 / 1024 / 1024 is about 1.177, rounded
  // to 1.18 with two decimals and 1.2 with one.
  const Case cases[] = {
      // VxColor: statics with and without their defaults.
      {"fromRGB(1, 2, 3)", [] { return callStatic("vorn.util.VxColor", "fromRGB", {1, 2, 3}); }, color(0xFF010203u)},
      {"fromRGB(1, 2, 3, 4)", [] { return callStatic("vorn.util.VxColor", "fromRGB", {1, 2, 3, 4}); },
       color(0x04010203u)},
      {"fromRGB(1, 2)", [] { return callStatic("vorn.util.VxColor", "fromRGB", {1, 2}); }, color(0xFF010200u)},
      {"toHexString(c)", [] { return callStatic("vorn.util.VxColor", "toHexString", {color(0x0A0B0C0Du)}); },
       Dynamic("0x0A0B0C0D")},
      {"toHexString(c, false)",
       [] { return callStatic("vorn.util.VxColor", "toHexString", {color(0x0A0B0C0Du), false}); },
       Dynamic("0x0B0C0D")},
      {"toHexString(c, false, false)",
       [] { return callStatic("vorn.util.VxColor", "toHexString", {color(0x0A0B0C0Du), false, false}); },
       Dynamic("0B0C0D")},
      // A null optional argument is left out: no colour equals it.
      {"equal(0)", [] { return callStatic("vorn.util.VxColor", "equal", {0}); }, Dynamic(false)},
      {"equal(0, null)", [] { return callStatic("vorn.util.VxColor", "equal", {0, nullptr}); }, Dynamic(false)},
      {"equal(0, 0)", [] { return callStatic("vorn.util.VxColor", "equal", {0, 0}); }, Dynamic(true)},
      // VxStringUtil.
      {"formatTime(65.5)", [] { return callStatic("vorn.util.VxStringUtil", "formatTime", {65.5}); }, Dynamic("1:05")},
      {"formatTime(65.5, true)", [] { return callStatic("vorn.util.VxStringUtil", "formatTime", {65.5, true}); },
       Dynamic("1:05.50")},
      {"formatMoney(1234.5)", [] { return callStatic("vorn.util.VxStringUtil", "formatMoney", {1234.5}); },
       Dynamic("1,234.50")},
      {"formatMoney(1234.5, true, false)",
       [] { return callStatic("vorn.util.VxStringUtil", "formatMoney", {1234.5, true, false}); }, Dynamic("1.234,50")},
      {"formatBytes(1234567)", [] { return callStatic("vorn.util.VxStringUtil", "formatBytes", {1234567}); },
       Dynamic("1.18MB")},
      {"formatBytes(1234567, 1)", [] { return callStatic("vorn.util.VxStringUtil", "formatBytes", {1234567, 1}); },
       Dynamic("1.2MB")},
      // VxArrayUtil works on the array given.
      {"setLength(list, 1)",
       [] {
         // The list is kept in a variable because its new length, not the result of the call, is
         // what is checked.
         const Ref<runtime::DynArray> list = newArray({1, 2, 3});
         callStatic("vorn.util.VxArrayUtil", "setLength", {list, 1});
         return Dynamic(static_cast<int32_t>(list->size()));
       },
       Dynamic(1)},
      // Value holders: a left-out second value is the first.
      {"bounds.set(3)",
       [] {
         // Starts from 0, so a maximum of 3 proves that the left-out second value was filled in
         // from the first and not left as it was.
         auto bounds = make<vorn::util::helpers::Bounds<double>>(0);
         callMethod(bounds, "set", {3});
         return Dynamic(bounds->max);
       },
       Dynamic(3)},
      {"bounds.set(3, 5)",
       [] {
         auto bounds = make<vorn::util::helpers::Bounds<double>>(0);
         // With both values given, the maximum is the second one, and the copying from the first
         // does not happen.
         callMethod(bounds, "set", {3, 5});
         return Dynamic(bounds->max);
       },
       Dynamic(5)},
      {"pointRangeBounds.set(1, 2)",
       [] {
         auto bounds = make<vorn::util::helpers::VxPointRangeBounds>(0);
         // The two numbers are the x and y of one point. The other points are left out and take
         // the same values, so the far corner of the range, the maximum of the end, is checked.
         callMethod(bounds, "set", {1, 2});
         return Dynamic(bounds->end->max->toString());
       },
       Dynamic("(x: 1 | y: 2)")},
      // A pool of points.
      {"pool.preAllocate(2), then length",
       [] {
         // The pool is told the class of its elements, as preAllocate has to create points by
         // itself.
         auto pool = make<vorn::util::VxPool<vorn::math::VxPoint>>(&vorn::math::VxPoint::staticClass());
         callMethod(pool, "preAllocate", {2});
         return getField(pool, "length");
       },
       Dynamic(2)},
      // A signal made by name.
      {"toSignal0(), then has(null)",
       [] {
         // The signal's operations are statics that take the signal as their first argument, so
         // the value made here is passed on to has. A new signal holds no listener, and null is
         // not found in it.
         const Dynamic signal = callStatic("vorn.util._VxSignal.VxTypedSignal_Impl_", "toSignal0", {});
         return callStatic("vorn.util._VxSignal.VxTypedSignal_Impl_", "has", {signal, nullptr});
       },
       Dynamic(false)},
  };
  // The message after the comparison is evaluated only on failure, and then runs the call a second
  // time to print what it gave.
  for (const Case& c : cases) EXPECT_EQ(c.act(), c.expected) << c.call << ": " << c.act().toString();
}

TEST_F(UtilCallsByNameTest, ConstructorsTakeTheirArgumentsWithTheHeadersDefaults) {
  const runtime::ClassInfo& timer = classNamed("vorn.util.VxTimer");
  // One argument is enough: the loop count left out takes the default of 1.
  const Ref<runtime::Object> once = timer.createInstance({2});
  EXPECT_EQ(getField(once, "time"), Dynamic(2));
  EXPECT_EQ(getField(once, "loops"), Dynamic(1));
  // Null holds the place of the second argument, which counts as left out, so that the third can
  // be given.
  const Ref<runtime::Object> thrice = timer.createInstance({2, nullptr, 3});
  EXPECT_EQ(getField(thrice, "loops"), Dynamic(3));
  // init() makes one without arguments.
  EXPECT_EQ(Dynamic(timer.createInstance({})).as<vorn::util::VxTimer>()->loops, 0);
  EXPECT_EQ(timer.constructorArity().required, 0);
  EXPECT_EQ(timer.constructorArity().params, 3);
  // The constructor has three parameters, and a fourth argument is refused instead of being
  // ignored.
  EXPECT_THROW(timer.createInstance({2, nullptr, 3, 4}), runtime::Error);
}

TEST_F(UtilCallsByNameTest, AnObjectTheCallUsesMustBeGiven) {
  EXPECT_THROW(callStatic("vorn.util.VxArrayUtil", "setLength", {nullptr, 1}), runtime::Error);
  // The signal is left out altogether, which has to fail just as an explicit null does.
  EXPECT_THROW(callStatic("vorn.util._VxSignal.VxTypedSignal_Impl_", "has", {}), runtime::Error);
  EXPECT_THROW(callStatic("vorn.util.VxSpriteUtil", "fill", {nullptr, 0}), runtime::Error);
}

}  // namespace
