/*
 * Checks that pushed values are served before the seeded generator without using up any of its
 * sequence, and that results stay in [0, 1).
 */
#include <gtest/gtest.h>

#include "platform/utils/Random.h"

using platform::utils::Random;

TEST(Random, PushedValuesComeFirstThenTheSeededSequenceRepeats) {
  Random::seed(1);
  double first = Random::next01();
  double second = Random::next01();
  Random::seed(1);
  Random::push(0.25);
  EXPECT_EQ(Random::next01(), 0.25);
  EXPECT_EQ(Random::next01(), first);
  EXPECT_EQ(Random::next01(), second);
  for (int i = 0; i < 1000; ++i) {
    double v = Random::next01();
    ASSERT_GE(v, 0.0);
    ASSERT_LT(v, 1.0);
  }
}
