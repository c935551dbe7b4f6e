// The animation classes by name: adders and play with and without the
// arguments their C++ signatures give defaults, and the accessor operations
// beside their properties.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/VxSprite.h"
#include "vorn/animation/VxAnimation.h"
#include "vorn/animation/VxAnimationController.h"

namespace animation_calls_by_name {

using runtime::callMethod;
using runtime::Dynamic;
using runtime::getField;
using runtime::make;
using runtime::newArray;
using runtime::Ref;
using vorn::animation::VxAnimation;
using vorn::animation::VxAnimationController;

// The controller of a sprite cut from a strip of eight 16 by 16 cells; the
// fixture holds the sprite, which its controller holds only weakly.
class AnimationCallsByNameTest : public EngineTest {
 protected:
  Ref<VxAnimationController> controller() {
    sprite = make<vorn::VxSprite>();
    sprite->loadGraphic(Dynamic(make<platform::display::BitmapData>(16 * 8, 16, true, 0xFF336699)), false, 16, 16,
                        true);
    return sprite->animation;
  }
  Ref<vorn::VxSprite> sprite;
  static Dynamic frames(std::vector<int32_t> list) { return runtime::toDynamic(list); }
};

TEST_F(AnimationCallsByNameTest, ArgumentsLeftOutTakeTheHeadersDefaults) {
  auto c = controller();
  callMethod(c, "add", {Dynamic("walk"), frames({1, 2})});
  callMethod(c, "add", {Dynamic("run"), frames({3}), 12, false});
  Ref<VxAnimation> walk = c->getByName("walk");
  ASSERT_TRUE(walk);
  EXPECT_EQ(walk->get_frameRate(), 30);
  EXPECT_TRUE(walk->looped);
  EXPECT_EQ(c->getByName("run")->get_frameRate(), 12);
  EXPECT_FALSE(c->getByName("run")->looped);
  // play(name) starts at the first frame; play(name, force, frame) at that one.
  callMethod(c, "play", {Dynamic("walk")});
  EXPECT_EQ(c->get_frameIndex(), 1);
  callMethod(c, "play", {Dynamic("walk"), true, 1});
  EXPECT_EQ(c->get_frameIndex(), 2);
  callMethod(walk, "play", {true});
  EXPECT_EQ(walk->get_curFrame(), 0);
  // No name stops and clears the current animation.
  callMethod(c, "play", {});
  EXPECT_FALSE(c->get_curAnim());
}

TEST_F(AnimationCallsByNameTest, AccessorOperationsAgreeWithTheirProperties) {
  auto c = controller();
  callMethod(c, "add", {Dynamic("walk"), frames({4, 5})});
  callMethod(c, "set_name", {Dynamic("walk")});
  EXPECT_EQ(callMethod(c, "get_name").toString(), "walk");
  EXPECT_EQ(getField(c, "name").toString(), "walk");
  callMethod(c, "set_paused", {true});
  EXPECT_TRUE(callMethod(c, "get_paused").asBool());
  EXPECT_TRUE(getField(c, "paused").asBool());
  callMethod(c, "set_frameIndex", {5});
  EXPECT_EQ(getField(c, "frameIndex").asInt(), 5);
  EXPECT_EQ(callMethod(c, "get_frames").asInt(), getField(c, "frames").asInt());
  auto walk = c->getByName("walk");
  callMethod(walk, "set_curFrame", {1});
  EXPECT_EQ(getField(walk, "curFrame").asInt(), 1);
  EXPECT_EQ(callMethod(walk, "get_numFrames").asInt(), 2);
  // The lists a helper is given are the lists it fills.
  auto found = newArray();
  callMethod(c, "byIndicesHelper", {Dynamic(found), Dynamic(""), frames({}), Dynamic("")});
  EXPECT_TRUE(found->empty());
}

}  // namespace animation_calls_by_name
