// Torches: seven draws of the engine's generator each, a fixed sprite, and
// flames that turn blue once and for all.

#include <gtest/gtest.h>

#include <vector>

#include "game/objects/Torch.h"
#include "support/Bitmaps.h"
#include "support/GameTest.h"
#include "vorn/animation/VxAnimation.h"
#include "vorn/animation/VxAnimationController.h"
#include "vorn/math/VxRandom.h"

namespace {

using objects::Torch;
using platform::display::BitmapData;
using runtime::make;
using runtime::Ref;
using vorn::math::VxRandom;

class TorchTest : public GameTest {};

TEST_F(TorchTest, TorchesMadeInTurnTakeSixFramesAndARateEachFromTheGenerator) {
  // The seed is set right before the torches are built, so their draws start at a known point that
  // the loop below can replay.
  VxRandom::set_globalSeed(4242);
  std::vector<Ref<Torch>> torches;
  for (int i = 0; i < 4; ++i) torches.push_back(make<Torch>(8.0 * i, 30));
  // Read before the reseeding below, which would overwrite it.
  const int32_t after = VxRandom::get_currentSeed();

  VxRandom::set_globalSeed(4242);
  // The replay must follow the building order, since all torches share one sequence: torches[2]
  // owns draws 15 to 21.
  for (size_t i = 0; i < torches.size(); ++i) {
    std::vector<int32_t> frames;
    // The six frames are drawn before the rate; swapping the two would shift every value after the
    // first draw.
    for (int f = 0; f < 6; ++f) frames.push_back(VxRandom::int_(0, 2));
    const int32_t rate = VxRandom::int_(1, 4);
    Ref<vorn::animation::VxAnimation> burn = torches[i]->animation->getByName("burn");
    ASSERT_TRUE(burn) << i;
    EXPECT_EQ(*burn->_frames, frames) << i;
    EXPECT_EQ(burn->get_frameRate(), rate) << i;
    EXPECT_TRUE(burn->looped) << i;
    EXPECT_EQ(torches[i]->animation->get_curAnim(), burn) << i;
    EXPECT_FALSE(burn->paused) << i;
  }
  // Equal seeds after 4 x 7 = 28 replayed draws show that building a torch advances the generator
  // by just those seven.
  EXPECT_EQ(VxRandom::get_currentSeed(), after);

  const Ref<Torch>& torch = torches.front();
  EXPECT_EQ(torch->animation->get_frames(), 3);
  EXPECT_DOUBLE_EQ(torch->get_width(), 8);
  EXPECT_DOUBLE_EQ(torch->get_height(), 16);
  EXPECT_EQ(torch->allowCollisions, 0);
  EXPECT_FALSE(torch->get_moves());
  EXPECT_EQ(torch->get_pixelPerfectRender(), std::optional<bool>(false));
}

TEST_F(TorchTest, BlueFlamesRecoloursOnceAndTheSecondTimeFindsNothing) {
  auto torch = make<Torch>(0, 0);
  auto neighbour = make<Torch>(8, 0);
  // A copy, so that it keeps the first colours whatever blueFlames does to the torch's bitmap.
  const Ref<BitmapData> fire = torch->get_pixels()->clone();
  // No replacement colour is also a source colour, so the order of the pairs does not matter and a
  // second pass has nothing to change.
  const Ref<BitmapData> blue = bitmaps::replaced(*fire, {{0xFFF49F17u, 0xFF87C1FFu},
                                                         {0xFFF55916u, 0xFF5B84FFu},
                                                         {0xFFE5240Fu, 0xFF3F46FFu},
                                                         {0xFF410000u, 0xFF00002Du},
                                                         {0xFFBD7C28u, 0xFFCCCCCCu},
                                                         {0xFFAF7120u, 0xFFBDBDBDu},
                                                         {0xFF905F1Fu, 0xFFA1A1A1u}});
  // Without this, the checks below could pass even if blueFlames did nothing.
  ASSERT_FALSE(bitmaps::same(*fire, *blue));
  torch->blueFlames();
  EXPECT_TRUE(bitmaps::same(*torch->get_pixels(), *blue));
  torch->blueFlames();
  EXPECT_TRUE(bitmaps::same(*torch->get_pixels(), *blue));
  // The neighbour was built before the recolouring, so a bitmap shared between torches would show
  // up here as blue.
  EXPECT_TRUE(bitmaps::same(*neighbour->get_pixels(), *fire));
}

}  // namespace
