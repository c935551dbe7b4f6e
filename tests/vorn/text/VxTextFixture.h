/*
 * Gives the text tests a base class that initialises the assets after the engine's own set-up,
 * plus helpers to build a sprite and reach its bitmap.
 */
#pragma once
// Text sprite tests: fresh engine statics, a running headless platform and the
// engine's default pixel font registered.

#include <cstdint>
#include <string>

#include "platform/backend/headless/Harness.h"
#include "platform/display/BitmapData.h"
#include "support/EngineTest.h"
#include "vorn/Statics.h"
#include "vorn/system/VxAssets.h"
#include "vorn/text/VxText.h"
#include "vorn/util/loaders/CachedGraphics.h"

class VxTextFixture : public EngineTest {
 protected:
  platform::backend::headless::Harness harness;

  void SetUp() override {
    EngineTest::SetUp();
    vorn::system::VxAssets::init();
  }
  void TearDown() override { vorn::initStatics(); }

  static runtime::Ref<vorn::text::VxText> text(double fieldWidth = 0, const std::string& content = "",
                                               double size = 8) {
    return runtime::make<vorn::text::VxText>(0, 0, fieldWidth, content, size);
  }

  // Fetch this again after a calcFrame that may change the size: the old bitmap is then disposed
  // and another takes its place.
  static platform::display::BitmapData& pixels(const runtime::Ref<vorn::text::VxText>& t) {
    return *t->get_cachedGraphics()->bitmap;
  }
};
