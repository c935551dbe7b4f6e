#pragma once
// Sprite tests: fresh engine statics, a running headless platform, the
// engine's embedded images, and one 160 x 120 camera that every sprite uses.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/assets/EmbeddedResources.h"
#include "platform/backend/headless/Harness.h"
#include "platform/display/BitmapData.h"
#include "support/EngineTest.h"
#include "vorn/EngineResources.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/VxSprite.h"
#include "vorn/vxsprite/GraphicDefault.h"

class VxSpriteFixture : public EngineTest {
 protected:
  platform::backend::headless::Harness harness;
  runtime::Ref<vorn::VxCamera> camera;
  runtime::Ref<vorn::VxBasic::CameraList> cameras;

  void SetUp() override {
    EngineTest::SetUp();
    if (!platform::assets::EmbeddedResources::has(vorn::vxsprite::GraphicDefault::resourceName))
      platform::assets::EmbeddedResources::addTable(vorn::engineResources());
    vorn::VxG::width = 160;
    vorn::VxG::height = 120;
    camera = runtime::make<vorn::VxCamera>(0, 0, 160, 120, 1);
    vorn::VxG::camera = camera;
    cameras = std::make_shared<vorn::VxBasic::CameraList>(vorn::VxBasic::CameraList{camera});
  }
  void TearDown() override { vorn::initStatics(); }

  runtime::Ref<vorn::VxSprite> sprite(double x = 0, double y = 0) {
    auto s = runtime::make<vorn::VxSprite>(x, y);
    s->set_cameras(cameras);
    return s;
  }

  // A bitmap whose pixels are given row by row.
  static runtime::Ref<platform::display::BitmapData> pixels(int32_t width, std::initializer_list<uint32_t> argb) {
    const int32_t height = static_cast<int32_t>(argb.size()) / width;
    auto bitmap = runtime::make<platform::display::BitmapData>(width, height, true, 0u);
    int32_t i = 0;
    for (uint32_t p : argb) {
      bitmap->setPixel32(i % width, i / width, p);
      ++i;
    }
    return bitmap;
  }

  // The floats the camera's batches received this frame, in order.
  std::vector<double> records() const {
    std::vector<double> out;
    for (auto item = camera->get_headOfDrawStack(); item; item = item->next)
      out.insert(out.end(), item->drawData.begin(), item->drawData.begin() + item->position);
    return out;
  }
};
