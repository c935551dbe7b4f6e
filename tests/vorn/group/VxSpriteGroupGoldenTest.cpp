// A whole frame of a sprite group as a game moves, turns, fades and tints it:
// two groups of the same three members, one left as built and one changed
// through its own properties only. A 160 x 120 game at zoom 4, compared with
// tests/golden/vorn/.

#include <gtest/gtest.h>

#include <cstdint>

#include "runtime/Reflect.h"
#include "support/GameFrameTest.h"
#include "support/Golden.h"
#include "vorn/VxG.h"
#include "vorn/VxSprite.h"
#include "vorn/VxState.h"
#include "vorn/group/VxTypedSpriteGroup.h"

using runtime::make;
using runtime::Ref;
using vorn::VxG;
using vorn::VxSprite;
using vorn::group::VxSpriteGroup;

namespace {

constexpr int32_t kSteps = 10;

// Three bars of different colours and sizes, placed relative to the group.
Ref<VxSpriteGroup> bars(double x, double y) {
  auto group = make<VxSpriteGroup>(x, y);
  const uint32_t colors[3] = {0xFFE04040u, 0xFF40C060u, 0xFFFFFFFFu};
  for (int32_t i = 0; i < 3; ++i) {
    auto bar = make<VxSprite>(i * 14.0, i * 4.0);
    bar->makeGraphic(10, 24 - 6 * i, colors[i], true);
    group->add(bar);
  }
  return group;
}

class GroupScene : public vorn::VxState {
  VORN_CLASS()
 public:
  int32_t steps = 0;
  Ref<VxSpriteGroup> still, changed;

  void create() override {
    set_bgColor(0xFF202840u);
    still = bars(10, 10);
    add(still);
    changed = bars(10, 60);
    add(changed);
  }
  // Changes the second group a little at each of the first steps, so the frame
  // drawn after shows a known step however the frames fell.
  void update() override {
    if (steps >= kSteps) return;
    ++steps;
    changed->set_x(changed->get_x() + 8);
    changed->set_angle(steps * 3.0);
    changed->set_alpha(1 - steps * 0.03);
    if (steps == kSteps) changed->set_color(0x80C0FF);
    VxState::update();
  }
};

const runtime::ClassInfo& GroupScene::staticClass() {
  static const runtime::ClassInfo info("test.SpriteGroupGoldenScene", &vorn::VxState::staticClass(),
                                       [](runtime::ClassInfo& c) { runtime::ClassBuilder<GroupScene>(c).creatable(); });
  return info;
}

class VxSpriteGroupGoldenTest : public GameFrameTest {};

TEST_F(VxSpriteGroupGoldenTest, AGroupMovedTurnedFadedAndTintedBesideOneAsBuilt) {
  auto scene = startGame<GroupScene>(0);
  ASSERT_TRUE(scene);
  for (int i = 0; i < 60 && scene->steps < kSteps; ++i) harness.frames(1);
  harness.frames(2);  // drawn after the last step
  ASSERT_EQ(scene->steps, kSteps);
  // The members carry what the group was given.
  const auto& members = *scene->changed->get_members();
  ASSERT_EQ(members.size(), 3u);
  EXPECT_DOUBLE_EQ(members[1]->get_x(), 10 + 80 + 14);
  EXPECT_DOUBLE_EQ(members[1]->get_angle(), 30);
  EXPECT_NEAR(members[1]->get_alpha(), 0.7, 1e-9);
  EXPECT_EQ(members[1]->get_color(), 0x80C0FFu);
  auto frame = harness.renderFrame();
  EXPECT_TRUE(golden::matches(*frame, "vorn/sprite_group"));
}

}  // namespace
