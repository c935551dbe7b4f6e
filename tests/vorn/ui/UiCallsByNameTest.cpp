// The bar by name: its drawing calls with and without the arguments their
// C++ signatures give defaults, its accessor operations, and a bar made by a
// group's recycle with constructor arguments.

#include <gtest/gtest.h>

#include <cstdint>

#include "../VxSpriteFixture.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "support/ByName.h"
#include "vorn/VxBasic.h"
#include "vorn/group/VxTypedGroup.h"
#include "vorn/ui/VxBar.h"

namespace ui_calls_by_name {

using bynametest::classNamed;
using runtime::callMethod;
using runtime::Dynamic;
using runtime::getField;
using vorn::ui::VxBar;

class UiCallsByNameTest : public VxSpriteFixture {};

Dynamic argb(uint32_t color) { return Dynamic(static_cast<int32_t>(color)); }

TEST_F(UiCallsByNameTest, MadeByNameWithTheConstructorsArguments) {
  auto group = runtime::make<vorn::group::VxTypedGroup<vorn::VxBasic>>();
  auto bar = std::dynamic_pointer_cast<VxBar>(group->recycle(&classNamed("vorn.ui.VxBar"), {5, 7}));
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->get_x(), 5);
  EXPECT_EQ(bar->get_y(), 7);
  EXPECT_EQ(bar->get_barWidth(), 100);
  EXPECT_EQ(bar->get_max(), 100);
  auto ranged = std::dynamic_pointer_cast<VxBar>(classNamed("vorn.ui.VxBar").createInstance({0, 0, Dynamic(), 40, 4, Dynamic(), "", 10, 20}));
  ASSERT_TRUE(ranged);
  EXPECT_EQ(ranged->get_barWidth(), 40);
  EXPECT_EQ(ranged->get_min(), 10);
  EXPECT_EQ(ranged->get_max(), 20);
  // The constructor's own refusal reaches the caller.
  EXPECT_THROW(classNamed("vorn.ui.VxBar").createInstance({0, 0, Dynamic(), 40, 4, Dynamic(), "", 3, 3}),
               runtime::Error);
}

// Bars drawn alike share their cached images, so a call that leaves an
// argument out draws what the call giving its default draws.
TEST_F(UiCallsByNameTest, DrawingCallsTakeTheHeadersDefaults) {
  const auto graphicOf = [](const runtime::DynArray& args, const char* call) {
    auto bar = runtime::make<VxBar>();
    callMethod(bar, call, args);
    return bar->get_cachedGraphics();
  };
  const Dynamic empty = argb(0xFF000000u);
  const Dynamic fill = argb(0xFF00FF00u);
  const Dynamic white = argb(0xFFFFFFFFu);
  const auto plain = graphicOf({empty, fill}, "createFilledBar");
  ASSERT_TRUE(plain);
  EXPECT_EQ(graphicOf({empty, fill, false}, "createFilledBar"), plain);
  EXPECT_NE(graphicOf({empty, fill, true}, "createFilledBar"), plain);
  EXPECT_EQ(graphicOf({empty, fill, true}, "createFilledBar"), graphicOf({empty, fill, true, white}, "createFilledBar"));

  const Dynamic colors = Dynamic(runtime::newArray({empty, fill}));
  const auto gradient = graphicOf({colors, colors}, "createGradientBar");
  ASSERT_TRUE(gradient);
  EXPECT_EQ(graphicOf({colors, colors, 1, 180, false, white}, "createGradientBar"), gradient);
  EXPECT_NE(graphicOf({colors, colors, 2}, "createGradientBar"), gradient);
}

TEST_F(UiCallsByNameTest, AccessorOperationsAgreeWithTheirProperties) {
  auto bar = runtime::make<VxBar>(0, 0, nullptr, 100, 10, nullptr, "", 50, 150);
  callMethod(bar, "set_currentValue", {100});
  EXPECT_EQ(callMethod(bar, "get_percent").asFloat(), 50);
  EXPECT_EQ(getField(bar, "percent").asFloat(), 50);
  callMethod(bar, "set_percent", {25});
  EXPECT_EQ(callMethod(bar, "get_currentValue").asFloat(), 75);
  EXPECT_EQ(getField(bar, "currentValue").asFloat(), 75);
  EXPECT_EQ(callMethod(bar, "get_stats").toString(), getField(bar, "stats").toString());
}

}  // namespace ui_calls_by_name
