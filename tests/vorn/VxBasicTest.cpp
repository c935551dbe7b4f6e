/*
 * Checks the flags and the camera list of VxBasic, through its accessors and by name through
 * reflection. The fixture installs a default list with one camera, and an object without a list of
 * its own reads that shared list. The tests swap in other lists, drop them again, and watch which
 * flags kill, revive and destroy change.
 */
#include "vorn/VxBasic.h"

#include <memory>

#include "platform/backend/headless/Harness.h"
#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/VxCamera.h"

using runtime::Ref;
using vorn::VxBasic;
using vorn::VxCamera;

namespace {

class VxBasicTest : public EngineTest {
 protected:
  platform::backend::headless::Harness harness;

  void SetUp() override {
    EngineTest::SetUp();
    first = runtime::make<VxCamera>();
    // The default list is static, so it is replaced for each test and dropped in TearDown.
    VxCamera::defaultCameras = std::make_shared<VxBasic::CameraList>(VxBasic::CameraList{first});
  }
  void TearDown() override { VxCamera::defaultCameras = nullptr; }

  Ref<VxCamera> first;
};

TEST_F(VxBasicTest, NewObjectHasDefaultsAndFollowsDefaultCameras) {
  auto b = runtime::make<VxBasic>();
  EXPECT_EQ(b->ID, -1);
  EXPECT_TRUE(b->get_active() && b->get_visible() && b->get_alive() && b->get_exists());
  EXPECT_EQ(b->vornType, vorn::VxType::NONE);
  EXPECT_EQ(b->get_cameras(), VxCamera::defaultCameras);
  EXPECT_EQ(b->get_camera(), first);
  EXPECT_EQ(b->toString(), "(active: true | visible: true | alive: true | exists: true)");
}

TEST_F(VxBasicTest, OwnCameraListAndBackToDefaults) {
  auto b = runtime::make<VxBasic>();
  auto other = runtime::make<VxCamera>();
  b->set_camera(other);
  ASSERT_NE(b->get_cameras(), VxCamera::defaultCameras);
  EXPECT_EQ(b->get_cameras()->size(), 1u);
  EXPECT_EQ(b->get_camera(), other);

  // An empty list of its own: camera falls back to the defaults, set_camera grows it.
  b->set_cameras(std::make_shared<VxBasic::CameraList>());
  EXPECT_EQ(b->get_camera(), first);
  b->set_camera(other);
  EXPECT_EQ(b->get_cameras()->size(), 1u);

  b->set_cameras(nullptr);
  // With no list of its own the object reads the live shared list, so a camera pushed afterwards
  // shows up as its last entry.
  auto later = runtime::make<VxCamera>();
  VxCamera::defaultCameras->push_back(later);
  EXPECT_EQ(b->get_cameras()->back(), later);
}

TEST_F(VxBasicTest, KillReviveDestroyTouchOnlyTheirFlags) {
  auto b = runtime::make<VxBasic>();
  b->set_active(false);
  b->kill();
  EXPECT_FALSE(b->get_alive());
  EXPECT_FALSE(b->get_exists());
  b->revive();
  EXPECT_TRUE(b->get_alive() && b->get_exists());
  EXPECT_FALSE(b->get_active());
  EXPECT_TRUE(b->get_visible());

  b->set_camera(runtime::make<VxCamera>());
  // Unlike kill, destroy leaves alive set; it clears exists and the object's own list, so camera
  // falls back to the default one.
  b->destroy();
  EXPECT_TRUE(b->get_alive());
  EXPECT_FALSE(b->get_exists());
  EXPECT_TRUE(runtime::getField(b, "_cameras").isNull());
  EXPECT_EQ(b->get_camera(), first);
}

TEST_F(VxBasicTest, FlagsAndCamerasByName) {
  // Held as a plain Object, so the flags, cameras and kill can be reached by name alone.
  Ref<runtime::Object> b = runtime::make<VxBasic>();
  runtime::setProperty(b, "visible", false);
  EXPECT_FALSE(runtime::getField(b, "visible").asBool());
  EXPECT_EQ(runtime::getField(b, "camera").as<VxCamera>(), first);
  EXPECT_EQ(runtime::getField(b, "cameras").asArray()->size(), 1u);
  runtime::callMethod(b, "kill");
  EXPECT_FALSE(runtime::getField(b, "alive").asBool());
}

}  // namespace
