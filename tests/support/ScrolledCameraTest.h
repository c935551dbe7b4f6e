#pragma once
// Fixture for the pointer's tests: a 160 x 120 game whose default camera is
// at (0, 0), zoom 4, scrolled to (10, 5).

#include "runtime/Ref.h"
#include "support/EngineTest.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"

class ScrolledCameraTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    vorn::VxG::width = 160;
    vorn::VxG::height = 120;
    vorn::VxG::camera = runtime::make<vorn::VxCamera>(0, 0, 160, 120, 4);
    vorn::VxG::camera->scroll->set(10, 5);
  }
  void TearDown() override { vorn::VxG::camera = nullptr; }
};
