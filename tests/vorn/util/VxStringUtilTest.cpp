#include "vorn/util/VxStringUtil.h"

#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/VxG.h"
#include "vorn/math/VxPoint.h"
#include "vorn/system/frontEnds/DebuggerFrontEnd.h"

using runtime::Dynamic;
using runtime::Ref;
using vorn::util::LabelValuePair;
using vorn::util::VxStringUtil;

namespace {

using VxStringUtilTest = EngineTest;

std::string debugOf(const Dynamic& value) { return VxStringUtil::getDebugString({LabelValuePair::weak("v", value)}); }

TEST_F(VxStringUtilTest, DebugStringRoundsNumbersAndReturnsThePairs) {
  Ref<LabelValuePair> x = LabelValuePair::weak("x", 1.23456);
  Ref<LabelValuePair> y = LabelValuePair::weak("y", 2);
  EXPECT_EQ(VxStringUtil::getDebugString({x, y}), "(x: 1.235 | y: 2)");
  EXPECT_EQ(LabelValuePair::_pool->get_length(), 2);
  EXPECT_EQ(x->label, "");
  EXPECT_TRUE(y->value.isNull());

  EXPECT_EQ(VxStringUtil::getDebugString({}), ")");
}

TEST_F(VxStringUtilTest, ValuesPrintByKind) {
  struct Case {
    Dynamic value;
    const char* text;
  };
  for (const Case& c : {Case{"1.23456", "(v: 1.23456)"}, Case{true, "(v: true)"}, Case{Dynamic(), "(v: null)"},
                        Case{-2.5, "(v: -2.5)"}, Case{0.0004, "(v: 0)"}, Case{0.0005, "(v: 0.001)"},
                        Case{Dynamic(vorn::math::VxPoint::get(0.5, 1)), "(v: (x: 0.5 | y: 1))"},
                        Case{"  padded  ", "(v:   padded)"}}) {
    EXPECT_EQ(debugOf(c.value), c.text);
  }
}

TEST_F(VxStringUtilTest, PrecisionComesFromTheDebugger) {
  vorn::VxG::debugger->precision = 1;
  EXPECT_EQ(debugOf(1.26), "(v: 1.3)");
  vorn::VxG::debugger->precision = 0;
  EXPECT_EQ(debugOf(-2.5), "(v: -2)");
  vorn::VxG::staticInit();
  EXPECT_EQ(vorn::VxG::debugger->precision, 3);
}

TEST_F(VxStringUtilTest, ByName) {
  auto pairs = runtime::newArray({Dynamic(LabelValuePair::weak("a", 1)), Dynamic(LabelValuePair::weak("b", "c"))});
  const runtime::ClassInfo* cls = runtime::findClass("vorn.util.VxStringUtil");
  ASSERT_TRUE(cls);
  EXPECT_EQ(cls->callStatic("getDebugString", {Dynamic(pairs)}).asString(), "(a: 1 | b: c)");
}

}  // namespace
