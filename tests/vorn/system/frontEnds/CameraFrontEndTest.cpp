/*
 * Runs the camera list behind VxG::cameras in a headless game and checks how it adds, removes,
 * resets, draws, updates and applies effects. The fixture puts a VxGame on the stage, which leaves
 * one current camera in the list. Recording cameras then write the calls they receive to one
 * shared journal, so the order across cameras can be compared as a single sequence. The rules
 * checked again and again are that a camera's ID equals its list index, that its sprite sits below
 * the input container in list order, and that the list is the same array as
 * VxCamera::defaultCameras.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/Lib.h"
#include "platform/backend/headless/Harness.h"
#include "platform/display/Graphics.h"
#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/VxCamera.h"
#include "vorn/VxCameraShakeDirection.h"
#include "vorn/VxG.h"
#include "vorn/VxGame.h"
#include "vorn/system/frontEnds/CameraFrontEnd.h"

using platform::Lib;
using platform::backend::headless::Harness;
using runtime::make;
using runtime::Ref;
using vorn::VxCamera;
using vorn::VxG;
using vorn::VxGame;

namespace {

// The journal is a function-local static that outlives a test, so SetUp has to empty it before new
// entries are compared.
std::vector<std::string>& journal() {
  static std::vector<std::string> entries;
  return entries;
}

// A camera that writes the calls the list makes on it to the journal.
class RecordingCamera : public VxCamera {
 public:
  std::string label = "?";
  // Runs inside update, after the call is noted, so a test can change the list in the middle of a
  // walk.
  std::function<void()> onUpdate;

  void note(const std::string& what) { journal().push_back(label + "." + what); }

  // The overrides do not call the base class. Sprite positions seen after an update therefore come
  // from the list's walk, not from the camera's own update.
  void update() override {
    note("update");
    if (onUpdate) onUpdate();
  }
  void clearDrawStack() override { note("clearDrawStack"); }
  void render() override { note("render"); }
  void drawFX() override { note("drawFX"); }
  void fill(uint32_t color, bool blendAlpha, double fxAlpha, Ref<platform::display::Graphics> graphics) override {
    char text[96];
    // Fields are colour, blend flag, alpha and whether a target was given; "-" means that no
    // graphics object was passed.
    std::snprintf(text, sizeof text, "fill %06X %d %.6f %s", color, blendAlpha, fxAlpha, graphics ? "graphics" : "-");
    note(text);
  }
  void flash(uint32_t color, double duration, Complete onComplete, bool force) override {
    char text[96];
    std::snprintf(text, sizeof text, "flash %08X %g %d %d", color, duration, static_cast<bool>(onComplete), force);
    note(text);
    // Completes at once instead of after the duration, so a test can count one callback per camera
    // without advancing time. The fade and shake recorders only log whether a callback was given.
    if (onComplete) onComplete();
  }
  void fade(uint32_t color, double duration, bool fadeIn, Complete onComplete, bool force) override {
    char text[96];
    std::snprintf(text, sizeof text, "fade %08X %g %d %d %d", color, duration, fadeIn, static_cast<bool>(onComplete),
                  force);
    note(text);
  }
  void shake(double intensity, double duration, Complete onComplete, bool force,
             Ref<vorn::VxCameraShakeDirection> direction) override {
    char text[96];
    std::snprintf(text, sizeof text, "shake %g %g %d %d %s", intensity, duration, static_cast<bool>(onComplete), force,
                  direction ? direction->name.c_str() : "none");
    note(text);
  }
};

Ref<RecordingCamera> recording(const std::string& label) {
  // 40 by 30 at zoom 2: half the view is 20 by 15, which scaled by the zoom gives the sprite
  // offset of 40 by 30 that the update test expects.
  auto camera = make<RecordingCamera>(0, 0, 40, 30, 2.0);
  camera->label = label;
  return camera;
}

// The game as it runs: 160 by 120 at zoom 4; its first state switch has reset the list.
class CameraFrontEndTest : public EngineTest {
 protected:
  // Declared before the game so that it is destroyed after it, members being torn down in reverse
  // order.
  Harness harness;
  Ref<VxGame> game;
  // Borrowed from VxG::cameras, which keeps ownership; it is read only once the game has been
  // added to the stage.
  vorn::system::frontEnds::CameraFrontEnd* cameras = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    journal().clear();
    // The stage is the game's size times its zoom: 160 * 4 = 640 and 120 * 4 = 480. It has to
    // exist before the game is added to Lib::current().
    Lib::create(nullptr, 640, 480, 30, 0, 0, "t");
    game = make<VxGame>(160, 120, nullptr, 4.0, 30, 30, true);
    Lib::current()->addChild(game);
    cameras = VxG::cameras.get();
  }
  void TearDown() override { vorn::initStatics(); }

  std::vector<int32_t> ids() const {
    std::vector<int32_t> out;
    for (const auto& camera : *cameras->list) out.push_back(camera->ID);
    return out;
  }
  // Meant for cameras still in the list: a destroyed one has lost its flashSprite.
  int32_t childIndex(const Ref<VxCamera>& camera) const { return game->getChildIndex(camera->flashSprite); }
  int32_t containerIndex() const { return game->getChildIndex(game->_inputContainer); }
};

TEST_F(CameraFrontEndTest, ResetLeavesOneGameSizedCameraJustBelowTheInputContainer) {
  auto check = [&](const Ref<VxCamera>& expected) -> Ref<VxCamera> {
    EXPECT_EQ(cameras->list->size(), 1u);
    // A fatal ASSERT cannot be used in a lambda that returns a value, so the size is tested again
    // here before the first element is read.
    if (cameras->list->size() != 1) return nullptr;
    Ref<VxCamera> camera = (*cameras->list)[0];
    if (expected) {
      EXPECT_EQ(camera, expected);
    }
    EXPECT_EQ(camera, VxG::camera);
    EXPECT_EQ(camera->ID, 0);
    EXPECT_EQ(childIndex(camera), containerIndex() - 1);
    // Compares the pointers, not the contents: a reset must keep both names on one array.
    EXPECT_EQ(VxCamera::defaultCameras, cameras->list);
    return camera;
  };
  Ref<VxCamera> first = check(nullptr);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->get_width(), 160);
  EXPECT_EQ(first->get_height(), 120);
  EXPECT_EQ(first->get_zoom(), 4);
  EXPECT_EQ(first->bgColor, 0xFF000000u) << "the run's first camera starts opaque black";

  cameras->add(recording("a"));
  auto given = make<VxCamera>(10, 10, 50, 50, 1.0);
  // A copy of the list, since reset empties the original and the old cameras must still be
  // reachable to see that they were destroyed.
  auto listed = *cameras->list;
  cameras->reset(given);
  check(given);
  for (const auto& old : listed) {
    EXPECT_FALSE(old->get_exists()) << "destroyed";
    EXPECT_EQ(old->flashSprite, nullptr);
  }
  // Counting the children shows that the sprites of the dropped cameras have left the game as
  // well.
  EXPECT_EQ(game->get_numChildren(), 3) << "the given camera, the input container and the tray";

  cameras->reset();
  Ref<VxCamera> fresh = check(nullptr);
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, given);
  EXPECT_EQ(fresh->get_width(), 160);
  EXPECT_FALSE(given->get_exists());
}

TEST_F(CameraFrontEndTest, AddAndRemoveKeepEachIdAtItsIndexAndTheSpritesInListOrder) {
  Ref<VxCamera> first = VxG::camera;
  auto a = cameras->add(recording("a"));
  // The second entry point must behave exactly like add, so its result is checked by the same
  // index and sprite assertions.
  auto b = cameras->add_vorn_VxCamera(recording("b"));
  EXPECT_EQ(ids(), (std::vector<int32_t>{0, 1, 2}));
  // New sprites go in directly below the input container, so a later camera is drawn over an
  // earlier one.
  EXPECT_EQ(childIndex(first) + 1, childIndex(a));
  EXPECT_EQ(childIndex(a) + 1, childIndex(b));
  EXPECT_EQ(childIndex(b) + 1, containerIndex());

  cameras->remove(first);
  EXPECT_EQ(*cameras->list, (VxCamera::CameraList{a, b}));
  // With the first camera gone, a moves from ID 1 to 0 and b from 2 to 1, which keeps IDs equal to
  // indices.
  EXPECT_EQ(ids(), (std::vector<int32_t>{0, 1}));
  EXPECT_FALSE(first->get_exists());

  cameras->remove(a, false);
  EXPECT_EQ(*cameras->list, VxCamera::CameraList{b});
  EXPECT_EQ(b->ID, 0);
  EXPECT_TRUE(a->get_exists()) << "kept alive when not destroyed";
  EXPECT_EQ(a->flashSprite->get_parent(), nullptr);

  // Not listed: the list only renumbers, and the camera is still destroyed.
  b->ID = 7;
  auto stranger = recording("s");
  cameras->remove(stranger);
  EXPECT_EQ(*cameras->list, VxCamera::CameraList{b});
  // The wrong ID of 7 makes the renumbering visible although the list itself did not change.
  EXPECT_EQ(b->ID, 0);
  EXPECT_FALSE(stranger->get_exists());
  cameras->remove(a, false);  // no longer listed, not destroyed
  EXPECT_TRUE(a->get_exists());
}

TEST_F(CameraFrontEndTest, TheBackgroundColourIsTheCurrentCamerasAndCarriesOverAReset) {
  auto a = cameras->add(recording("a"));
  // The setter returns its argument and writes it to both listed cameras, while the getter reads
  // just the current one.
  EXPECT_EQ(cameras->set_bgColor(0xFF112233u), 0xFF112233u);
  EXPECT_EQ(VxG::camera->bgColor, 0xFF112233u);
  EXPECT_EQ(a->bgColor, 0xFF112233u);
  a->bgColor = 0xFF00FF00u;
  EXPECT_EQ(cameras->get_bgColor(), 0xFF112233u) << "only the current camera is read";

  // The colour has its top bit set, so it travels as a negative int32_t and is cast back to
  // unsigned when read.
  runtime::setProperty(VxG::cameras, "bgColor", runtime::Dynamic(static_cast<int32_t>(0x80FF0000u)));
  EXPECT_EQ(a->bgColor, 0x80FF0000u) << "a write by name runs the setter";
  EXPECT_EQ(static_cast<uint32_t>(runtime::getField(VxG::cameras, "bgColor").asInt()), 0x80FF0000u);

  // The new camera is made while the old, destroyed one is still current.
  VxG::camera->set_zoom(2);
  cameras->reset();
  EXPECT_EQ(VxG::camera->bgColor, 0x80FF0000u);
  EXPECT_EQ(VxG::camera->get_zoom(), 4) << "nothing but the colour carries over";

  VxG::camera = nullptr;
  // Without a current camera there is no colour to read, and opaque black is the fallback.
  EXPECT_EQ(cameras->get_bgColor(), 0xFF000000u);
}

TEST_F(CameraFrontEndTest, TheDrawWalksSkipHiddenAndRemovedCameras) {
  cameras->reset(recording("a"));
  auto hidden = cameras->add(recording("h"));
  auto gone = cameras->add(recording("g"));
  auto b = cameras->add(recording("b"));
  hidden->set_visible(false);
  gone->set_exists(false);
  // The fill gets the colour and the alpha apart: FF0000, and 0x80 as 128 / 255 = 0.501961.
  b->bgColor = 0x80FF0000u;
  b->useBgAlphaBlending = true;
  for (const auto& camera : {hidden, b}) {
    // Draws something on both canvases beforehand, as an empty canvas could not show whether the
    // pass cleared it.
    camera->canvas->get_graphics()->beginFill(0xFFFFFF);
    camera->canvas->get_graphics()->drawRect(0, 0, 4, 4);
  }

  cameras->lock();
  cameras->render();
  cameras->unlock();
  // The calls form three passes: clear and fill camera by camera, then render for both, then the
  // effects for both. Neither h nor g appears in any of them.
  EXPECT_EQ(journal(), (std::vector<std::string>{
                           "a.clearDrawStack", "a.fill 000000 0 1.000000 -",
                           "b.clearDrawStack", "b.fill FF0000 1 0.501961 -",  // 128 / 255
                           "a.render", "b.render", "a.drawFX", "b.drawFX"}));
  std::vector<const platform::display::Graphics::Command*> cleared, kept;
  b->canvas->get_graphics()->commands(cleared);
  EXPECT_TRUE(cleared.empty()) << "the vector drawing was cleared";
  hidden->canvas->get_graphics()->commands(kept);
  EXPECT_FALSE(kept.empty()) << "a hidden camera is left alone";
}

TEST_F(CameraFrontEndTest, TheUpdateWalkPlacesEveryExistingCameraAndUpdatesTheActiveOnes) {
  cameras->reset(recording("hidden"));
  // The camera given to reset has become the current one; the cast recovers its recording type so
  // that onUpdate can be set.
  auto hidden = std::static_pointer_cast<RecordingCamera>(VxG::camera);
  auto idle = cameras->add(recording("idle"));
  auto gone = cameras->add(recording("gone"));
  hidden->set_visible(false);
  idle->set_active(false);
  gone->set_exists(false);
  hidden->x = 5;
  idle->x = 7;
  idle->y = 3;
  gone->x = 9;
  // A camera added during the walk is reached in the same walk.
  hidden->onUpdate = [&] {
    hidden->onUpdate = nullptr;
    cameras->add(recording("late"));
  };

  cameras->update();
  // An invisible camera is still updated, an inactive one is not, and one that no longer exists is
  // skipped altogether.
  EXPECT_EQ(journal(), (std::vector<std::string>{"hidden.update", "late.update"}));
  EXPECT_FALSE(hidden->flashSprite->get_visible());
  EXPECT_EQ(hidden->flashSprite->get_x(), 5 + hidden->get_flashOffset()->x);
  // An inactive camera is placed all the same: 7 + 20 * 2 = 47 across, and 3 + 15 * 2 = 33 down.
  EXPECT_EQ(idle->flashSprite->get_x(), 7 + 40);  // half the view at zoom 2
  EXPECT_EQ(idle->flashSprite->get_y(), 3 + 30);
  EXPECT_TRUE(idle->flashSprite->get_visible());
  EXPECT_NE(gone->flashSprite->get_x(), 9 + 40) << "a removed camera is not placed";
}

// A fade's callback that removes its own camera, while that camera still
// shakes: the rest of its update and its placement must not touch it.
TEST_F(CameraFrontEndTest, ACameraRemovedByItsOwnEffectCallbackIsLeftAlone) {
  // A plain VxCamera, because the recorder replaces the effects and would never reach the callback
  // from a running update.
  Ref<VxCamera> second = cameras->add(make<VxCamera>(0, 0, 40, 30, 2.0));
  second->shake(0.05, 1);
  int calls = 0;
  second->fade(0xFF000000u, 0, false, [&] {
    ++calls;
    cameras->remove(second);
  });
  // Set by hand, since no game frame runs here to supply the time step.
  VxG::elapsed = 1.0 / 30;
  cameras->update();
  // The second walk shows that the callback does not fire again and that the list is still usable
  // after a removal in mid-walk.
  cameras->update();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(second->get_exists());
  EXPECT_EQ(*cameras->list, VxCamera::CameraList{VxG::camera});
}

TEST_F(CameraFrontEndTest, EffectsReachEveryCameraWithTheArgumentsUnchanged) {
  cameras->reset(recording("a"));
  cameras->add(recording("b"));
  int completions = 0;
  cameras->flash(0x80FFFFFFu, 0.25, [&] { ++completions; }, true);
  cameras->fade(0xFF0000FFu, 2, true, nullptr, true);
  cameras->shake(0.1, 3, nullptr, false, vorn::VxCameraShakeDirection::X_AXIS);
  // One completion per camera: the callback is handed to both rather than shared as a single
  // event.
  EXPECT_EQ(completions, 2);
  // A flash lists colour, duration, callback present and force; a fade has its direction flag
  // before the last two, and a shake ends with the axis name.
  EXPECT_EQ(journal(), (std::vector<std::string>{
                           "a.flash 80FFFFFF 0.25 1 1", "b.flash 80FFFFFF 0.25 1 1",
                           "a.fade FF0000FF 2 1 0 1", "b.fade FF0000FF 2 1 0 1",
                           "a.shake 0.1 3 0 0 X_AXIS", "b.shake 0.1 3 0 0 X_AXIS"}));

  // The list's own defaults, by name; a missing direction stays none.
  journal().clear();
  Ref<runtime::Object> list = VxG::cameras;
  runtime::callMethod(list, "flash");
  runtime::callMethod(list, "fade");
  runtime::callMethod(list, "shake");
  EXPECT_EQ(journal(), (std::vector<std::string>{
                           "a.flash FFFFFFFF 1 0 0", "b.flash FFFFFFFF 1 0 0",
                           "a.fade FF000000 1 0 0 0", "b.fade FF000000 1 0 0 0",
                           "a.shake 0.05 0.5 0 1 none", "b.shake 0.05 0.5 0 1 none"}));
}

TEST_F(CameraFrontEndTest, TheListByNameIsTheDefaultCameraArray) {
  auto a = recording("a");
  runtime::callMethod(VxG::cameras, "add_vorn_VxCamera", {runtime::Dynamic(std::static_pointer_cast<runtime::Object>(a))});
  // The game's own camera already holds index 0, so the first one added by name gets 1.
  EXPECT_EQ(a->ID, 1);
  runtime::Dynamic listed = runtime::getField(VxG::cameras, "list");
  ASSERT_EQ(listed.asArray()->size(), 2u);
  EXPECT_EQ((*listed.asArray())[1].as<VxCamera>(), a);

  runtime::setField(VxG::cameras, "list", runtime::Dynamic(runtime::newArray()));
  EXPECT_TRUE(VxCamera::defaultCameras->empty()) << "replaced in the array the default cameras share";
  // A reset also has to work from an empty list, and it must refill the shared array rather than
  // put a separate one in its place.
  runtime::callMethod(VxG::cameras, "reset");
  EXPECT_EQ(VxCamera::defaultCameras, cameras->list);
  EXPECT_EQ(cameras->list->size(), 1u);
}

}  // namespace
