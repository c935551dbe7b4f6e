#pragma once
// Base fixture for engine tests: every case starts from freshly set statics.

#include <gtest/gtest.h>

#include "vorn/Statics.h"

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { vorn::initStatics(); }
};
