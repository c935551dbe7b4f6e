/*
 * Fixes the look of the shared log styles, the defaults of a new style, and the order and names of
 * the debugger's enumerations. A style is first reduced to plain values, so that one comparison
 * serves the shared styles, those built with missing arguments and one created by name. Values
 * fetched through reflection must be the same objects as the C++ statics.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/system/debug/LogStyle.h"
#include "vorn/system/debug/VxButtonAlignment.h"
#include "vorn/system/debug/VxDebuggerLayout.h"

using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using vorn::system::debug::LogStyle;

namespace {

class LogStyleTest : public EngineTest {};

// Rows in the table below fill this by position, as in {"", "FFFFFF", 12, ...}, so the order of
// the fields matters. callbackFunction is left out because lookOf checks it.
struct Look {
  std::string prefix, color;
  int32_t size;
  bool bold, italic, underlined;
  std::optional<std::string> errorSound;
  bool openConsole;
};

// The expectation does not end the function, so the values are returned and compared even when a
// callback is set.
Look lookOf(const LogStyle& s) {
  EXPECT_EQ(s.callbackFunction, nullptr);
  return {s.prefix, s.color, s.size, s.bold, s.italic, s.underlined, s.errorSound, s.openConsole};
}

// Each field has its own nonfatal check, so one run shows all the differences; what tells which
// style they belong to.
void expectLook(const Look& got, const Look& want, const std::string& what) {
  EXPECT_EQ(got.prefix, want.prefix) << what;
  EXPECT_EQ(got.color, want.color) << what;
  EXPECT_EQ(got.size, want.size) << what;
  EXPECT_EQ(got.bold, want.bold) << what;
  EXPECT_EQ(got.italic, want.italic) << what;
  EXPECT_EQ(got.underlined, want.underlined) << what;
  EXPECT_EQ(got.errorSound, want.errorSound) << what;
  EXPECT_EQ(got.openConsole, want.openConsole) << what;
}

TEST_F(LogStyleTest, TheFiveSharedStylesFieldByField) {
  const std::optional<std::string> beep = "assets/sounds/beep";
  struct Case {
    const char* name;
    Ref<LogStyle> style;
    Look look;
  } cases[] = {
      {"NORMAL", LogStyle::NORMAL, {"", "FFFFFF", 12, false, false, false, std::nullopt, false}},
      {"WARNING", LogStyle::WARNING, {"[WARNING] ", "FFFF00", 12, true, false, false, beep, true}},
      {"ERROR", LogStyle::ERROR, {"[ERROR] ", "FF0000", 12, true, false, false, beep, true}},
      {"NOTICE", LogStyle::NOTICE, {"[NOTICE] ", "008000", 12, true, false, false, std::nullopt, false}},
      {"CONSOLE", LogStyle::CONSOLE, {"&#62; ", "0000ff", 12, true, false, false, std::nullopt, false}},
  };
  const runtime::ClassInfo& cls = LogStyle::staticClass();
  for (const Case& c : cases) {
    // Ends the test on a missing style, which the next line would otherwise dereference.
    ASSERT_NE(c.style, nullptr) << c.name;
    expectLook(lookOf(*c.style), c.look, c.name);
    EXPECT_EQ(cls.getStatic(c.name).as<LogStyle>(), c.style) << c.name << " by name";
  }
  // An absent sound must read as null by name, not as an empty text.
  EXPECT_EQ(runtime::getField(LogStyle::WARNING, "errorSound").asString(), "assets/sounds/beep");
  EXPECT_TRUE(runtime::getField(LogStyle::NORMAL, "errorSound").isNull());
}

TEST_F(LogStyleTest, MissingArgumentsTakeTheDefaultsOfNormal) {
  expectLook(lookOf(*make<LogStyle>()), lookOf(*LogStyle::NORMAL), "no arguments");
  // The two empty values only hold their places so that a size can be given as the third argument.
  // They take the defaults just as the omitted ones after it do.
  auto nulls = make<LogStyle>(std::nullopt, std::nullopt, 20);
  EXPECT_EQ(nulls->prefix, "");
  EXPECT_EQ(nulls->color, "FFFFFF");
  EXPECT_EQ(nulls->size, 20);
  // Made by name, as a class passed as a value is.
  auto byName = std::dynamic_pointer_cast<LogStyle>(runtime::findClass("vorn.system.debug.LogStyle")->createInstance());
  ASSERT_NE(byName, nullptr);
  expectLook(lookOf(*byName), lookOf(*LogStyle::NORMAL), "by name");
}

TEST_F(LogStyleTest, TheDebuggerEnumerationsInDeclarationOrder) {
  using vorn::system::debug::VxButtonAlignment;
  using vorn::system::debug::VxDebuggerLayout;
  const Ref<VxDebuggerLayout> layouts[] = {VxDebuggerLayout::STANDARD, VxDebuggerLayout::MICRO,
                                           VxDebuggerLayout::BIG,      VxDebuggerLayout::TOP,
                                           VxDebuggerLayout::LEFT,     VxDebuggerLayout::RIGHT};
  const char* layoutNames[] = {"STANDARD", "MICRO", "BIG", "TOP", "LEFT", "RIGHT"};
  // The index must equal the place in the declaration, so moving or inserting a value shows up
  // here.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(layouts[i]->index, i);
    EXPECT_EQ(layouts[i]->toString(), std::string("VxDebuggerLayout.") + layoutNames[i]);
    EXPECT_EQ(VxDebuggerLayout::staticClass().getStatic(layoutNames[i]).as<VxDebuggerLayout>(), layouts[i]);
  }
  const Ref<VxButtonAlignment> alignments[] = {VxButtonAlignment::LEFT, VxButtonAlignment::MIDDLE,
                                               VxButtonAlignment::RIGHT};
  const char* alignmentNames[] = {"LEFT", "MIDDLE", "RIGHT"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(alignments[i]->index, i);
    // name is the bare word, whereas toString() puts the enumeration's name in front, as in
    // "VxDebuggerLayout.LEFT".
    EXPECT_EQ(alignments[i]->name, alignmentNames[i]);
  }
}

}  // namespace
