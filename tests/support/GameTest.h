#pragma once
// Base fixture for the game's tests: a fresh headless platform and freshly set
// statics of the engine and the game (with the game's embedded resources).

#include <gtest/gtest.h>

#include "game/Statics.h"
#include "platform/backend/headless/Harness.h"

// The file the game's save is stored in.
inline constexpr const char* SLOT_FILE = "TarroDeda.slot";

class GameTest : public ::testing::Test {
 protected:
  platform::backend::headless::Harness harness;

  void SetUp() override { game::initStatics(); }
  // Drops the game's objects while the platform still runs.
  void TearDown() override { game::initStatics(); }
};
