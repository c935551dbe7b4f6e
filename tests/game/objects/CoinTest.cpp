// Coins: a hidden particle that spins once launched, and its jade look made
// and unmade in its own bitmap.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "support/Bitmaps.h"
#include "game/objects/Coin.h"
#include "support/GameTest.h"
#include "vorn/VxG.h"
#include "vorn/animation/VxAnimationController.h"
#include "vorn/math/VxPoint.h"

namespace {

using objects::Coin;
using platform::display::BitmapData;
using runtime::make;
using runtime::Ref;

class CoinTest : public GameTest {};

TEST_F(CoinTest, ANewCoinWaitsForItsEmitterAndSpinsOnceUpdated) {
  auto coin = make<Coin>();
  EXPECT_FALSE(coin->get_exists());
  EXPECT_FALSE(coin->get_alive());
  EXPECT_FALSE(coin->isJade);
  EXPECT_EQ(coin->get_pixelPerfectRender(), std::optional<bool>(false));
  // Four frames of 8 pixels side by side make the 32 of the bitmap, while the sprite itself
  // measures one frame.
  EXPECT_EQ(coin->get_pixels()->get_width(), 32);
  EXPECT_EQ(coin->animation->get_frames(), 4);
  EXPECT_DOUBLE_EQ(coin->get_width(), 8);
  EXPECT_DOUBLE_EQ(coin->get_height(), 8);
  EXPECT_DOUBLE_EQ(coin->elasticity, 0.8);
  EXPECT_DOUBLE_EQ(coin->drag->x, 4);
  EXPECT_DOUBLE_EQ(coin->drag->y, 0);

  // Eight frames a second: a step of just over an eighth shows the next one.
  vorn::VxG::elapsed = 0.126;
  std::vector<int32_t> shown;
  for (int i = 0; i < 8; ++i) {
    // Read before the update, so entry i is the look after i updates and the first is the frame of
    // a new coin. The spin runs up and back without repeating an end: 0, 1, 2, 3, 2, 1, then 0
    // again.
    shown.push_back(coin->animation->get_frameIndex());
    coin->update();
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{0, 1, 2, 3, 2, 1, 0, 1}));
}

TEST_F(CoinTest, JadeSwapsTheFourGoldsEitherWayAndRepeatingChangesNothing) {
  auto coin = make<Coin>();
  auto neighbour = make<Coin>();
  // A copy is needed because the jade look is painted into the coin's own bitmap; a plain
  // reference would change along with it.
  const Ref<BitmapData> gold = coin->get_pixels()->clone();
  // If a shade were absent, its replacement below would do nothing and the comparison would not
  // test it.
  for (uint32_t shade : {0xFFF9B04Au, 0xFFF99E1Fu, 0xFFDA8611u, 0xFFC87909u}) ASSERT_TRUE(bitmaps::holds(*gold, shade));
  const Ref<BitmapData> jade = bitmaps::replaced(
      *gold, {{0xFFF9B04Au, 0xFF3A9421u}, {0xFFF99E1Fu, 0xFF347D1Fu}, {0xFFDA8611u, 0xFF2F701Cu}, {0xFFC87909u, 0xFF2D611Fu}});

  // From the gold start these steps cover the four possible changes: gold to gold, gold to jade,
  // jade to jade and jade to gold.
  const std::vector<std::pair<bool, Ref<BitmapData>>> steps = {
      {false, gold}, {true, jade}, {true, jade}, {false, gold}, {false, gold}};
  for (size_t i = 0; i < steps.size(); ++i) {
    const bool wantJade = steps[i].first;
    EXPECT_EQ(coin->setJade(wantJade), wantJade) << "step " << i;
    EXPECT_EQ(coin->isJade, wantJade) << "step " << i;
    EXPECT_TRUE(bitmaps::same(*coin->get_pixels(), *steps[i].second)) << "step " << i;
  }
  coin->jadeOn();
  EXPECT_TRUE(coin->isJade);
  EXPECT_TRUE(bitmaps::same(*coin->get_pixels(), *jade));
  coin->jadeOff();
  EXPECT_FALSE(coin->isJade);
  EXPECT_TRUE(bitmaps::same(*coin->get_pixels(), *gold));

  // The look lives in each coin's own bitmap.
  coin->jadeOn();
  // The neighbour was made before any change of colour, so a bitmap shared between coins would
  // have turned jade here too.
  EXPECT_NE(coin->get_pixels(), neighbour->get_pixels());
  EXPECT_TRUE(bitmaps::same(*neighbour->get_pixels(), *gold));
}

}  // namespace
