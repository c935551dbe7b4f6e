/*
 * Checks the text helpers by comparing their results with exact expected strings, mostly from
 * small tables. Debug values are wrapped in LabelValuePair objects, and the formatter hands weak
 * pairs back to their pool, so such a pair serves one call. The number of decimals in debug text
 * comes from the global VxG::debugger, so a test that changes it has to restore it. The CSV tests
 * build tiny bitmaps in which each pixel can be followed to its place in the text.
 */
#include "vorn/util/VxStringUtil.h"

#include <cmath>

#include "platform/backend/headless/Harness.h"
#include "platform/display/BitmapData.h"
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

// A class whose instances carry a 2 by 1 bitmap: black, then white.
class TwoPixels : public runtime::Object {
  VORN_CLASS()
 public:
  Ref<platform::display::BitmapData> bitmapData;
  void init() {
    bitmapData = runtime::make<platform::display::BitmapData>(2, 1, false, 0xFF000000);
    bitmapData->setPixel32(1, 0, 0xFFFFFFFF);
  }
};
// The static local is built once, on the first call, so its address can be handed out as the class
// itself. Registering bitmapData makes the field readable by name, and creatable() lets an
// instance be made from the class alone, as imageToCSV needs.
const runtime::ClassInfo& TwoPixels::staticClass() {
  static const runtime::ClassInfo info("test.TwoPixels", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<TwoPixels>(c).var("bitmapData", &TwoPixels::bitmapData).creatable();
  });
  return info;
}

// The label is v for each value, so the expected texts start with "(v: ". The pair is made and
// given back within the call.
std::string debugOf(const Dynamic& value) { return VxStringUtil::getDebugString({LabelValuePair::weak("v", value)}); }

TEST_F(VxStringUtilTest, DebugStringRoundsNumbersAndReturnsThePairs) {
  Ref<LabelValuePair> x = LabelValuePair::weak("x", 1.23456);
  Ref<LabelValuePair> y = LabelValuePair::weak("y", 2);
  EXPECT_EQ(VxStringUtil::getDebugString({x, y}), "(x: 1.235 | y: 2)");
  // The exact count of 2 relies on a pool that was empty before. x and y still point at the
  // returned pairs, whose label and value have been cleared.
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
  // The text "1.23456" stays whole because only numbers are rounded. With three decimals, 0.0004
  // becomes 0.4 thousandths and rounds to 0, while 0.0005 becomes 0.5 and rounds up to 0.001.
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
  // Halves round towards positive infinity, so -2.5 gives -2, not -3.
  vorn::VxG::debugger->precision = 0;
  EXPECT_EQ(debugOf(-2.5), "(v: -2)");
  // Brings back the default precision of 3, which other tests count on.
  vorn::VxG::staticInit();
  EXPECT_EQ(vorn::VxG::debugger->precision, 3);
}

TEST_F(VxStringUtilTest, ByName) {
  auto pairs = runtime::newArray({Dynamic(LabelValuePair::weak("a", 1)), Dynamic(LabelValuePair::weak("b", "c"))});
  const runtime::ClassInfo* cls = runtime::findClass("vorn.util.VxStringUtil");
  ASSERT_TRUE(cls);
  EXPECT_EQ(cls->callStatic("getDebugString", {Dynamic(pairs)}).asString(), "(a: 1 | b: c)");
}

TEST_F(VxStringUtilTest, DebugStringLeavesNumbersTooLargeToRoundAsTheyAre) {
  // Rounding goes through a 32-bit Int; these would otherwise wrap.
  EXPECT_EQ(debugOf(3000000), "(v: 3000000)");
  // Scaled by 1000 this is 3000000123.45, above the 32-bit limit of 2147483647, yet three decimals
  // are still kept. The next value, 2147483647.4 when scaled, lies just past that limit.
  EXPECT_EQ(debugOf(3000000.12345), "(v: 3000000.123)");
  EXPECT_EQ(debugOf(2147483.6474), "(v: 2147483.647)");
  EXPECT_EQ(debugOf(-5e9), "(v: -5000000000)");
  EXPECT_EQ(debugOf(std::nan("")), "(v: nan)");
  EXPECT_EQ(debugOf(-INFINITY), "(v: -inf)");
}

TEST_F(VxStringUtilTest, FormatTimeAndTicks) {
  struct Case {
    double seconds;
    bool hundredths;
    const char* text;
  };
  // Hundredths are cut, not rounded: 59.999 stays at 0:59.99 and does not turn into a minute.
  // Still, 0.29 * 100 is slightly below 29 in binary floating point and has to print 29, so a bare
  // truncation of the product would fail. Minutes do not carry into hours, so 3600 is 60:00.
  for (const Case& c : {Case{65.5, true, "1:05.50"}, Case{59.999, true, "0:59.99"}, Case{0.05, true, "0:00.05"},
                        Case{0.29, true, "0:00.29"}, Case{600, false, "10:00"}, Case{3600, false, "60:00"},
                        Case{9.7, false, "0:09"}, Case{12, true, "0:12.00"}}) {
    EXPECT_EQ(VxStringUtil::formatTime(c.seconds, c.hundredths), c.text) << c.seconds;
  }
  // Ticks are milliseconds, and the order of the two does not matter.
  EXPECT_EQ(VxStringUtil::formatTicks(0, 1500), "1.5s");
  EXPECT_EQ(VxStringUtil::formatTicks(1500, 0), "1.5s");
  // The smallest 32-bit integer has no positive counterpart in 32 bits, so the difference has to
  // be taken in a wider type.
  EXPECT_EQ(VxStringUtil::formatTicks(-2147483647 - 1, 0), "2147483.648s");
}

TEST_F(VxStringUtilTest, FormatMoneyAndBytes) {
  struct Money {
    double amount;
    bool decimal;
    bool english;
    const char* text;
  };
  // Decimals are cut, so 1.999 gives 1.99, and a whole part of zero is left out, as in .07. Later
  // groups keep their zeros: 1005 is 1,005. The third field set to false swaps comma and point.
  for (const Money& c : {Money{1234567.891, true, true, "1,234,567.89"}, Money{1005, false, true, "1,005"},
                         Money{1234.5, true, false, "1.234,50"}, Money{0.07, true, true, ".07"},
                         Money{0.5, true, true, ".50"}, Money{0, true, true, ".00"},
                         Money{1000000, false, true, "1,000,000"}, Money{1.05, true, true, "1.05"},
                         Money{2.3, true, true, "2.30"}, Money{0.29, true, true, ".29"},
                         Money{1.999, true, true, "1.99"}, Money{1002003, false, false, "1.002.003"}}) {
    EXPECT_EQ(VxStringUtil::formatMoney(c.amount, c.decimal, c.english), c.text) << c.amount;
  }
  EXPECT_EQ(VxStringUtil::formatBytes(1536), "1.5kB");
  EXPECT_EQ(VxStringUtil::formatBytes(100), "100Bytes");
  EXPECT_EQ(VxStringUtil::formatBytes(1048576), "1MB");
  EXPECT_EQ(VxStringUtil::formatBytes(1023), "1023Bytes");
  // 1234567 / 1048576 is about 1.177, which rounds to 1.2 with one decimal.
  EXPECT_EQ(VxStringUtil::formatBytes(1234567, 1), "1.2MB");
  // PB is the largest unit, so 2048 of them are not reduced further.
  EXPECT_EQ(VxStringUtil::formatBytes(std::pow(1024.0, 5) * 2048), "2048PB");
}

TEST_F(VxStringUtilTest, ListsAndMarkup) {
  EXPECT_EQ(VxStringUtil::formatArray(runtime::newArray({1, 2.5, Dynamic()})), "1, 2.5, null");
  EXPECT_EQ(VxStringUtil::formatArray(nullptr), "");
  auto map = runtime::make<runtime::Record>();
  EXPECT_EQ(VxStringUtil::formatStringMap(map), "");
  // b goes in before a, so the expected text shows insertion order, not sorted order.
  map->set("b", 1);
  map->set("a", 2);
  EXPECT_EQ(VxStringUtil::formatStringMap(map), "b, a");
  // The minus sign and the decimal point are dropped as well, so this is no way to read a number.
  EXPECT_EQ(VxStringUtil::filterDigits("a1b2-3.4 "), "1234");

  EXPECT_EQ(VxStringUtil::htmlFormat("Hi"), "<font size='12' color='#FFFFFF'>Hi</font>");
  EXPECT_EQ(VxStringUtil::htmlFormat("Hi", 8, "", true, true, true),
            "<u><i><b><font size='8' color='#'>Hi</font></b></i></u>");
  const runtime::ClassInfo* cls = runtime::findClass("vorn.util.VxStringUtil");
  ASSERT_TRUE(cls);
  // Null arguments in a call by name count as omitted, giving size 12 and white.
  EXPECT_EQ(cls->callStatic("htmlFormat", {"x", Dynamic(), Dynamic()}).asString(),
            "<font size='12' color='#FFFFFF'>x</font>");
}

TEST_F(VxStringUtilTest, GetDomain) {
  struct Case {
    const char* url;
    const char* domain;
  };
  // The port and path are dropped and the last two dotted parts are kept, so a.b.c.d gives c.d. A
  // host without dots stays whole, and a file address gives "local".
  for (const Case& c : {Case{"http://www.example.com/game", "example.com"}, Case{"https://a.b.c.d:8080/x", "c.d"},
                        Case{"http://localhost:3000/", "localhost"}, Case{"file:///home/game.swf", "local"},
                        Case{"http://host/", "host"}}) {
    EXPECT_EQ(VxStringUtil::getDomain(c.url), c.domain) << c.url;
  }
}

TEST_F(VxStringUtilTest, SameClassName) {
  Dynamic point(vorn::math::VxPoint::get(0, 0));
  Dynamic pair(LabelValuePair::weak("a", 1));
  const runtime::ClassInfo* pointClass = runtime::findClass("vorn.math.VxPoint");
  // An instance and a class object can be compared with each other.
  EXPECT_TRUE(VxStringUtil::sameClassName(point, Dynamic(pointClass)));
  EXPECT_FALSE(VxStringUtil::sameClassName(point, pair));
  EXPECT_TRUE(VxStringUtil::sameClassName(Dynamic(1), Dynamic("text")));  // neither has a class
  EXPECT_FALSE(VxStringUtil::sameClassName(point, Dynamic()));
}

TEST_F(VxStringUtilTest, NumberArraysFromText) {
  EXPECT_EQ(VxStringUtil::toIntArray("1,2,x"), (std::vector<int32_t>{1, 2, 0}));
  // Leading spaces are skipped and reading stops at the first character that does not fit, so 7px
  // is 7. A 0x prefix means hexadecimal even after a minus sign, but a leading 0 does not mean
  // octal: 010 is 10.
  EXPECT_EQ(VxStringUtil::toIntArray(" 7px,0x1F,-0x10,010,-3"), (std::vector<int32_t>{7, 31, -16, 10, -3}));
  EXPECT_EQ(VxStringUtil::toIntArray(""), std::nullopt);
  auto floats = VxStringUtil::toFloatArray("1.5,y, -2e3");
  ASSERT_TRUE(floats);
  ASSERT_EQ(floats->size(), 3u);
  EXPECT_EQ((*floats)[0], 1.5);
  // Unreadable text becomes NaN here but 0 for integers, which have no NaN. NaN is not equal to
  // itself, so the elements are checked singly instead of comparing whole vectors.
  EXPECT_TRUE(std::isnan((*floats)[1]));
  EXPECT_EQ((*floats)[2], -2000);
  EXPECT_EQ(VxStringUtil::toFloatArray(""), std::nullopt);
}

TEST_F(VxStringUtilTest, ArrayToCSV) {
  EXPECT_EQ(VxStringUtil::arrayToCSV({1, 0, 0, 1}, 2), "1, 0\n0, 1");
  // Inverting swaps 0 and 1 and leaves other values alone, so the 2 stays.
  EXPECT_EQ(VxStringUtil::arrayToCSV({1, 0, 0, 2}, 2, true), "0, 1\n1, 2");
  // Five values at width 2 make 5 / 2 = 2 full rows, and the fifth value is dropped. A single
  // value makes no row at all.
  EXPECT_EQ(VxStringUtil::arrayToCSV({1, 2, 3, 4, 5}, 2), "1, 2\n3, 4");
  EXPECT_EQ(VxStringUtil::arrayToCSV({1}, 2), "");
  EXPECT_EQ(VxStringUtil::arrayToCSV({1, 2}, 0), "");
}

TEST_F(VxStringUtilTest, BitmapToCSV) {
  // Declared before the bitmap, so it is destroyed after it.
  platform::backend::headless::Harness harness;
  // Black, white / red, black.
  auto bitmap = runtime::make<platform::display::BitmapData>(2, 2, false, 0xFF000000);
  bitmap->setPixel32(1, 0, 0xFFFFFFFF);
  bitmap->setPixel32(0, 1, 0xFFFF0000);
  // Without a colour list, black gives 1 and other colours give 0, red included.
  EXPECT_EQ(VxStringUtil::bitmapToCSV(bitmap), "1, 0\n0, 1");
  EXPECT_EQ(VxStringUtil::bitmapToCSV(bitmap, true), "0, 1\n1, 0");
  // With a colour list, a pixel becomes its index there: red is 0, black is 1, and white, which is
  // not listed, is -1. The list holds colours without alpha.
  EXPECT_EQ(VxStringUtil::bitmapToCSV(bitmap, false, 0, std::vector<int32_t>{0xFF0000, 0}), "1, -1\n0, 1");
  EXPECT_EQ(VxStringUtil::bitmapToCSV(bitmap, false, 2),
            "1, 1, 0, 0\n1, 1, 0, 0\n0, 0, 1, 1\n0, 0, 1, 1");
  // Scaling by 2 turned each pixel into a 2 by 2 block in the text but left the caller's bitmap at
  // its own size.
  EXPECT_EQ(bitmap->get_width(), 2);
  // The class is passed, not an instance. Inverted, its black and white pixels read 0, 1, and
  // scaling by 2 doubles them both ways.
  EXPECT_EQ(VxStringUtil::imageToCSV(Dynamic(&TwoPixels::staticClass()), true, 2), "0, 0, 1, 1\n0, 0, 1, 1");
}

}  // namespace
