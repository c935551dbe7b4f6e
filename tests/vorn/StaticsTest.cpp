/*
 * Runs the static initialisation twice in a row and passes if both calls return.
 */
#include <gtest/gtest.h>

#include "vorn/Statics.h"

TEST(Statics, RunTwiceForATestReset) {
  vorn::initStatics();
  vorn::initStatics();
  SUCCEED();
}
