/*
 * Checks the static bitmap pool through its calls and the ends of its list. Bitmaps enter at _head
 * and, once length would pass the limit, drop off at _tail and are disposed; get takes a fitting
 * one out again or makes a new one. That state is static, so the steps of a test build on the pool
 * that earlier steps left.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/display/BitmapData.h"
#include "support/EngineTest.h"
#include "vorn/util/VxBitmapDataPool.h"

namespace {

using platform::display::BitmapData;
using runtime::make;
using runtime::Ref;
using vorn::util::VxBitmapDataPool;

class VxBitmapDataPoolTest : public EngineTest {};

// A disposed bitmap acts as 0 by 0.
bool disposed(const Ref<BitmapData>& b) { return b->get_width() == 0; }

// Widths run 8, 9, 10 and so on. The returned references let a test inspect a bitmap after the
// pool has disposed it or let it go.
std::vector<Ref<BitmapData>> putMany(int count) {
  std::vector<Ref<BitmapData>> put;
  for (int i = 0; i < count; ++i) {
    put.push_back(make<BitmapData>(8 + i, 8, true, 0u));
    VxBitmapDataPool::put(put.back());
  }
  return put;
}

TEST_F(VxBitmapDataPoolTest, GetReusesTheNewestFittingBitmapAndClearsOnlyTheRequestedArea) {
  const Ref<BitmapData> fresh = VxBitmapDataPool::get(10, 10);
  EXPECT_EQ(fresh->get_width(), 10);
  EXPECT_TRUE(fresh->get_transparent());
  EXPECT_EQ(fresh->getPixel32(9, 9), 0u);
  EXPECT_EQ(VxBitmapDataPool::length, 0);

  auto big = make<BitmapData>(32, 32, true, 0xFF112233u);
  VxBitmapDataPool::put(big);
  // Exact size, or the other transparency, does not take the 32 x 32 one.
  EXPECT_NE(VxBitmapDataPool::get(16, 16, true, std::nullopt, true), big);
  EXPECT_NE(VxBitmapDataPool::get(8, 8, false), big);
  EXPECT_EQ(VxBitmapDataPool::length, 1);

  // Without the exact flag a larger bitmap fits, so 16 x 16 gets the 32 x 32 one. Pixel (15, 15)
  // is the last cleared; (16, 16) lies just outside and keeps its old colour.
  EXPECT_EQ(VxBitmapDataPool::get(16, 16), big);
  EXPECT_EQ(big->getPixel32(15, 15), 0u);
  EXPECT_EQ(big->getPixel32(16, 16), 0xFF112233u);
  EXPECT_EQ(VxBitmapDataPool::length, 0);
  EXPECT_EQ(VxBitmapDataPool::_head, nullptr);
  EXPECT_EQ(VxBitmapDataPool::_tail, nullptr);

  VxBitmapDataPool::put(big);
  EXPECT_EQ(VxBitmapDataPool::get(4, 4, true, 0xFF00FF00u), big);
  EXPECT_EQ(big->getPixel32(3, 3), 0xFF00FF00u);
}

TEST_F(VxBitmapDataPoolTest, APoolAtItsLimitDisposesTheOldest) {
  // Nine puts against a limit of 8 push out put[0] alone.
  const auto put = putMany(9);
  EXPECT_TRUE(disposed(put[0]));
  EXPECT_FALSE(disposed(put[1]));
  EXPECT_EQ(VxBitmapDataPool::length, 8);
  EXPECT_EQ(VxBitmapDataPool::_head->bmd, put[8]);
  EXPECT_EQ(VxBitmapDataPool::_tail->bmd, put[1]);
  EXPECT_EQ(VxBitmapDataPool::_tail->prev.lock()->bmd, put[2]);

  VxBitmapDataPool::set_maxLength(2);
  // Lowering the limit trims at once from the tail: 8 held less 2 allowed is six, put[1] to
  // put[6].
  for (int i = 1; i <= 6; ++i) EXPECT_TRUE(disposed(put[i])) << i;
  EXPECT_EQ(VxBitmapDataPool::length, 2);
  const Ref<BitmapData> got = VxBitmapDataPool::get(8, 8);
  EXPECT_TRUE(got == put[7] || got == put[8]);

  const Ref<BitmapData> kept = got == put[7] ? put[8] : put[7];
  VxBitmapDataPool::clear();
  EXPECT_TRUE(disposed(kept));
  EXPECT_FALSE(disposed(got));  // handed out, so the caller's
  EXPECT_EQ(VxBitmapDataPool::length, 0);
  EXPECT_EQ(VxBitmapDataPool::_head, nullptr);

  VxBitmapDataPool::set_maxLength(1);
  const auto two = putMany(2);
  EXPECT_TRUE(disposed(two[0]));
  EXPECT_EQ(VxBitmapDataPool::_head, VxBitmapDataPool::_tail);
  EXPECT_EQ(VxBitmapDataPool::_head->bmd, two[1]);
}

TEST_F(VxBitmapDataPoolTest, NullIsIgnoredAndAPoolThatHoldsNothingDisposesAtOnce) {
  VxBitmapDataPool::put(nullptr);
  EXPECT_EQ(VxBitmapDataPool::length, 0);
  EXPECT_EQ(VxBitmapDataPool::_head, nullptr);

  // Zero and negative limits must act alike.
  for (int limit : {0, -3}) {
    VxBitmapDataPool::set_maxLength(limit);
    auto bitmap = make<BitmapData>(4, 4, true, 0u);
    VxBitmapDataPool::put(bitmap);
    EXPECT_TRUE(disposed(bitmap)) << limit;
    EXPECT_EQ(VxBitmapDataPool::length, 0) << limit;
    EXPECT_EQ(VxBitmapDataPool::_head, nullptr) << limit;
  }
}

}  // namespace
