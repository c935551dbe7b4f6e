// The progress bar's value model: range, value and percent, the parent link,
// the callbacks at the ends and the reports.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../VxSpriteFixture.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "vorn/VxObject.h"
#include "vorn/ui/VxBar.h"

namespace {

using runtime::make;
using runtime::Ref;
using vorn::VxObject;
using vorn::ui::VxBar;
using vorn::ui::VxBarFillDirection;

class VxBarTest : public VxSpriteFixture {};

TEST_F(VxBarTest, ADefaultBarStartsEmptyOverItsWidth) {
  auto bar = make<VxBar>();
  EXPECT_EQ(bar->get_currentValue(), 0);
  EXPECT_EQ(bar->get_percent(), 0);
  EXPECT_EQ(bar->pxPerPercent, 1.0);
  // The pct entry is the width of one percent in value units, (100 - 0) / 100 = 1, and not the
  // current percent, which is 0 here.
  const Ref<runtime::Record> stats = bar->get_stats();
  EXPECT_EQ(stats->get("min").asFloat(), 0);
  EXPECT_EQ(stats->get("max").asFloat(), 100);
  EXPECT_EQ(stats->get("range").asFloat(), 100);
  EXPECT_EQ(stats->get("pct").asFloat(), 1);
  EXPECT_EQ(stats->get("pxPerPct").asFloat(), 1);
  EXPECT_TRUE(stats->get("fillH").asBool());
  EXPECT_EQ(bar->toString(), "(min: 0 | max: 100 | range: 100 | %: 1 | px/%: 1 | value: 0)");
  // The origin is the middle of the bar: x is half the default width of 100.
  EXPECT_EQ(bar->origin->x, 50);
  EXPECT_EQ(bar->origin->y, 5);
  EXPECT_EQ(bar->get_width(), 100);
}

TEST_F(VxBarTest, ARangeMustBeWideAndClampsTheValueWithoutCallingBack) {
  auto bar = make<VxBar>();
  int calls = 0;
  bar->setCallbacks([&calls] { ++calls; }, [&calls] { ++calls; });
  // Equal bounds are refused as well as reversed ones, since a range of no width could not be
  // divided into percents.
  for (auto [min, max] : {std::pair{0.0, 0.0}, std::pair{5.0, 1.0}}) {
    try {
      bar->setRange(min, max);
      // Reached only when setRange did not throw. The try block is used instead of EXPECT_THROW so
      // that the message can be checked too.
      ADD_FAILURE() << min << ".." << max;
    } catch (const runtime::Error& e) {
      EXPECT_EQ(e.message(), "VxBar: max cannot be less than or equal to min");
    }
  }
  EXPECT_EQ(bar->get_max(), 100);  // unchanged
  // The value 0 falls below the new minimum and is raised to 1. That is the empty end of the
  // range, yet neither callback runs, because only changes of the value itself report the ends.
  bar->setRange(1, 5);
  EXPECT_EQ(bar->get_currentValue(), 1);
  EXPECT_EQ(calls, 0);
  // The constructor applies the same rule to its last two arguments, here a minimum and a maximum
  // of 3.
  EXPECT_THROW(make<VxBar>(0, 0, nullptr, 100, 10, nullptr, "", 3, 3), runtime::Error);
}

TEST_F(VxBarTest, PercentAndValueFollowEachOtherAndTheEndsCallBackEveryTime) {
  // The range is 100 wide but starts at 50, so percent and value differ: value 100 is (100 - 50) /
  // 1 = 50 percent, and 100 percent is 50 + 100 = 150.
  auto bar = make<VxBar>(0, 0, nullptr, 100, 10, nullptr, "", 50, 150);
  std::vector<std::string> heard;
  bar->setCallbacks([&heard] { heard.push_back("empty"); }, [&heard] { heard.push_back("filled"); });
  bar->set_currentValue(100);
  EXPECT_EQ(bar->get_percent(), 50);
  EXPECT_EQ(bar->set_percent(100), 100);
  EXPECT_EQ(bar->get_currentValue(), 150);
  EXPECT_EQ(heard, (std::vector<std::string>{"filled"}));
  // Percents outside 0 to 100 are dropped, not clamped: a clamped -1 would move the value to 50.
  // They do not call back either, which the count of 3 below depends on.
  for (double ignored : {101.0, -1.0}) {
    bar->set_percent(ignored);
    EXPECT_EQ(bar->get_currentValue(), 150) << ignored;
  }
  // 1000 is clamped to 150, where the value already stands. Both calls still report the end, so
  // with the one from set_percent there are three reports.
  bar->updateValue(1000);
  bar->updateValue(1000);
  EXPECT_EQ(bar->get_currentValue(), 150);
  EXPECT_EQ(heard.size(), 3u);

  // A null callback keeps the one stored.
  bar->setCallbacks(nullptr, [&heard] { heard.push_back("filled again"); });
  // Clamped to 50, the empty end, so the callback stored by the first setCallbacks must answer.
  // The next call answers through the replaced one.
  bar->updateValue(-5);
  bar->updateValue(150);
  EXPECT_EQ(heard.back(), "filled again");
  EXPECT_EQ(heard[heard.size() - 2], "empty");
}

TEST_F(VxBarTest, KillOnEmptyKillsAfterTheEmptyCallback) {
  auto bar = make<VxBar>();
  bar->killOnEmpty = true;
  bool aliveWhenCalled = false;
  // The lambda captures the bar by reference, so the bar does not come to own itself through its
  // stored callback.
  bar->setCallbacks([&] { aliveWhenCalled = bar->get_alive(); }, nullptr);
  // The value is already 0 and -3 is clamped back to 0, so reaching the end counts even when
  // nothing changes.
  bar->updateValue(-3);
  EXPECT_TRUE(aliveWhenCalled);
  EXPECT_FALSE(bar->get_alive());
  EXPECT_FALSE(bar->get_exists());
}

TEST_F(VxBarTest, AParentsMemberIsReadByNameAtEveryUpdate) {
  auto parent = make<VxObject>(10, 20);
  parent->health = 42.5;
  auto bar = make<VxBar>(0, 0, nullptr, 100, 10, parent, "health");
  EXPECT_EQ(bar->get_currentValue(), 0);  // read at the first update, not before
  // The value keeps its fraction while the percent loses it: 42.5 over 0 to 100 reads as 42.
  bar->update();
  EXPECT_EQ(bar->get_currentValue(), 42.5);
  EXPECT_EQ(bar->get_percent(), 42);

  // A member the parent lacks reads as 0, then clamped into the range.
  auto lacking = make<VxBar>(0, 0, nullptr, 100, 10, parent, "nothing", 10, 20);
  lacking->update();
  EXPECT_EQ(lacking->get_currentValue(), 10);

  // Following the parent's position with an offset, and letting go of it.
  bar->setParent(parent, "health", true, 3, -2);
  // The offset is added to the parent's position: 10 + 3 = 13 and 20 - 2 = 18.
  bar->update();
  EXPECT_EQ(bar->get_x(), 13);
  EXPECT_EQ(bar->get_y(), 18);
  // The arguments are the position the bar is left at. The parent is moved afterwards to show that
  // the next update no longer follows it.
  bar->stopTrackingParent(0, 0);
  parent->setPosition(50, 50);
  bar->update();
  EXPECT_EQ(bar->get_x(), 0);
  EXPECT_EQ(bar->get_y(), 0);

  // The parent's scroll factor is taken over when tracking starts.
  parent->scrollFactor->set(0, 0.5);
  bar->trackParent(0, 0);
  EXPECT_EQ(bar->scrollFactor->x, 0);
  EXPECT_EQ(bar->scrollFactor->y, 0.5);
}

TEST_F(VxBarTest, TheLengthPerPercentIsFixedBySetRangeOnly) {
  auto bar = make<VxBar>(0, 0, nullptr, 100, 40);
  // The filled side is now the 40 pixel height, but pxPerPercent still holds the 100 / 100 = 1
  // worked out for the width.
  bar->setFillDirection(VxBarFillDirection::TOP_TO_BOTTOM);
  EXPECT_FALSE(bar->get_fillHorizontal());
  EXPECT_EQ(bar->pxPerPercent, 1.0);
  // Recomputed from the vertical side: 40 pixels / 100 percent = 0.4. The width of the range, 10,
  // has no part in it.
  bar->setRange(0, 10);
  EXPECT_EQ(bar->pxPerPercent, 0.4);
}

TEST_F(VxBarTest, BarsAreReachedByName) {
  auto bar = make<VxBar>();
  // The write goes through the percent setter, so the value moves with it: 30 percent of 0 to 100
  // is 30.
  runtime::setProperty(bar, "percent", 30);
  EXPECT_EQ(runtime::getField(bar, "currentValue").asFloat(), 30);
  EXPECT_TRUE(runtime::getField(bar, "stats").asRecord()->get("fillH").asBool());
  runtime::callMethod(bar, "setFillDirection", {runtime::Dynamic(VxBarFillDirection::VERTICAL_INSIDE_OUT)});
  EXPECT_EQ(bar->get_fillDirection(), VxBarFillDirection::VERTICAL_INSIDE_OUT);
}

}  // namespace
