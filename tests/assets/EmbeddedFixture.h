#pragma once
// Base fixture for the content checks: a fresh platform holding the engine's and
// the game's embedded tables, exactly as the start-up bootstrap hands them over.

#include <gtest/gtest.h>

#include <string>

#include "game/GameResources.h"
#include "platform/Context.h"
#include "platform/assets/EmbeddedResources.h"
#include "vorn/EngineResources.h"
#include "support/SourceTree.h"

class EmbeddedFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Context::stop();
    platform::assets::EmbeddedResources::addTable(vorn::engineResources());
    platform::assets::EmbeddedResources::addTable(game::gameResources());
  }
  void TearDown() override { platform::Context::stop(); }
};

// The source tree, for the glyph grids the font is built from.
inline std::string repoRoot() { return testsupport::sourceRoot(); }
