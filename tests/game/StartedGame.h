#pragma once
// A fixture with the program started as the process entry starts it,
// headless: the application entry has run and the test drives the frames.

#include <gtest/gtest.h>

#include "game/ApplicationMain.h"
#include "support/GameTest.h"
#include "vorn/VxG.h"
#include "vorn/system/frontEnds/SignalFrontEnd.h"
#include "vorn/util/vxsignal/VxSignal0.h"

class StartedGame : public GameTest {
 protected:
  int steps = 0;

  void SetUp() override {
    GameTest::SetUp();
    beforeStart();
    ApplicationMain::main();
    vorn::VxG::signals->preUpdate->add([this] { ++steps; });
  }

  // The platform runs and the program has not started: a test may plant files.
  virtual void beforeStart() {}

  // Runs frames until exactly one more fixed step has run.
  void step() {
    int before = steps;
    for (int i = 0; i < 3 && steps == before; ++i) harness.frames(1);
    ASSERT_EQ(steps, before + 1);
  }
  void step(int n) {
    for (int i = 0; i < n; ++i) step();
  }
};
