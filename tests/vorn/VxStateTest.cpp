/*
 * Checks how a state opens, runs, replaces, closes and destroys a substate, and where background
 * colours end up. Opening and closing are only requests; the parent's next tryUpdate carries them
 * out, after its own update if it is allowed one. Test screens append their calls to one shared
 * journal, so comparing the whole list proves both the order and the absence of other recorded
 * calls. Tests clear the journal between stages to look at one step at a time.
 */
#include "vorn/VxState.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/backend/headless/Harness.h"
#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/VxSubState.h"
#include "vorn/input/IVxInputManager.h"
#include "vorn/system/VxBGSprite.h"
#include "vorn/system/frontEnds/CameraFrontEnd.h"
#include "vorn/system/frontEnds/InputFrontEnd.h"

using runtime::make;
using runtime::Ref;
using vorn::VxBasic;
using vorn::VxState;
using vorn::VxSubState;

namespace {

// One list for all screens, since the order between parent and child is what the tests compare. It
// outlives a single test, so the fixture empties it before and after.
std::vector<std::string> screenJournal;

// Records its creates, updates, draws and destroys in the screens' journal.
class Screen : public VxSubState {
  VORN_CLASS()
 public:
  std::string name;
  // Opened by the next update and then dropped, so the request is made once.
  Ref<VxSubState> openDuringUpdate;
  void create() override { screenJournal.push_back(name + ".create"); }
  void update() override {
    screenJournal.push_back(name + ".update");
    if (openDuringUpdate) {
      openSubState(openDuringUpdate);
      openDuringUpdate = nullptr;
    }
    VxSubState::update();
  }
  // The record is made before the base call, so it appears even when the base skips the members,
  // and ahead of the substate's own record.
  void draw() override {
    screenJournal.push_back(name + ".draw");
    VxSubState::draw();
  }
  // Recorded first because the base call destroys an open substate, whose record must follow.
  void destroy() override {
    screenJournal.push_back(name + ".destroy");
    VxSubState::destroy();
  }
};
// The info is a function-local static, built on the first call and shared afterwards.
const runtime::ClassInfo& Screen::staticClass() {
  static const runtime::ClassInfo info("test.state.Screen", &VxSubState::staticClass());
  return info;
}

// Stands in the input list only to count resets, which shows whether opening a substate cleared
// the input.
class Manager : public runtime::Object, public vorn::input::IVxInputManager {
  VORN_CLASS()
 public:
  int resets = 0;
  void reset() override { ++resets; }
  void update() override {}
  void onFocus() override {}
  void onFocusLost() override {}
  void destroy() override {}
};
const runtime::ClassInfo& Manager::staticClass() {
  static const runtime::ClassInfo info("test.state.Manager", &Object::staticClass());
  return info;
}

// The name is set before the screen is used, because each journal record starts with it.
Ref<Screen> screen(const std::string& name) {
  auto s = make<Screen>();
  s->name = name;
  return s;
}

class VxStateTest : public EngineTest {
 protected:
  // The manager is added after the base set-up, to the input list the test will run with.
  void SetUp() override {
    EngineTest::SetUp();
    screenJournal.clear();
    manager = make<Manager>();
    vorn::VxG::inputs->add(manager);
  }
  void TearDown() override { screenJournal.clear(); }

  Ref<Manager> manager;
};

TEST_F(VxStateTest, DefaultsAndTryUpdateWithoutSubstate) {
  auto s = make<VxState>(5);
  EXPECT_FALSE(s->persistentUpdate);
  EXPECT_TRUE(s->persistentDraw);
  EXPECT_TRUE(s->destroySubStates);
  EXPECT_EQ(s->get_maxSize(), 5);
  EXPECT_EQ(s->vornType, vorn::VxType::GROUP);

  auto parent = screen("p");
  parent->tryUpdate();
  EXPECT_EQ(screenJournal, (std::vector<std::string>{"p.update"}));
}

// Takes one substate from request to removal, with the default flags: the parent stops updating
// but goes on drawing.
TEST_F(VxStateTest, SubstateLifecycleAcrossSteps) {
  auto parent = screen("p");
  auto child = screen("c");
  int closed = 0;
  child->closeCallback = [&closed] { ++closed; };
  parent->openDuringUpdate = child;

  parent->tryUpdate();  // installed right after the parent's update, not yet updated
  EXPECT_EQ(screenJournal, (std::vector<std::string>{"p.update", "c.create"}));
  EXPECT_EQ(parent->subState, child);
  EXPECT_EQ(child->_parentState.lock(), parent);
  // Opening reset the input once, because this parent does not update beneath its substate.
  EXPECT_EQ(manager->resets, 1);

  screenJournal.clear();
  parent->tryUpdate();  // the parent is frozen, the child updates
  parent->draw();       // persistentDraw: both draw, parent's members first
  EXPECT_EQ(screenJournal, (std::vector<std::string>{"c.update", "p.draw", "c.draw"}));

  screenJournal.clear();
  // Leaves only a request with the parent; the child stays installed until the next tryUpdate.
  child->close();
  EXPECT_EQ(parent->subState, child);  // deferred
  parent->tryUpdate();
  EXPECT_EQ(closed, 1);
  // Neither p.update nor c.update appears: the parent is still frozen in this step, and the
  // pending close is handled instead of the child's update.
  EXPECT_EQ(screenJournal, (std::vector<std::string>{"c.destroy"}));
  EXPECT_EQ(parent->subState, nullptr);
  EXPECT_EQ(child->_bgSprite, nullptr);
  EXPECT_TRUE(child->_parentState.expired());
}

// Turns each default flag around, then closes and reopens the same substate before replacing it
// with another.
TEST_F(VxStateTest, PersistentFlagsAndKeptSubstate) {
  auto parent = screen("p");
  parent->persistentUpdate = true;
  parent->persistentDraw = false;
  parent->destroySubStates = false;
  auto child = screen("c");
  parent->openSubState(child);
  parent->tryUpdate();
  // A parent that keeps updating also keeps its input, so no reset is counted.
  EXPECT_EQ(manager->resets, 0);

  screenJournal.clear();
  parent->tryUpdate();
  parent->draw();
  EXPECT_EQ(screenJournal, (std::vector<std::string>{"p.update", "c.update", "p.draw", "c.draw"}));
  // p.draw is the override's record; the parent's members are not drawn:
  auto member = screen("m");
  parent->add(member);
  screenJournal.clear();
  parent->draw();
  EXPECT_EQ(screenJournal, (std::vector<std::string>{"p.draw", "c.draw"}));

  // The close is carried out before the reopening is asked for, so the child really leaves and
  // comes back. With destroySubStates off it is neither destroyed nor created a second time.
  parent->closeSubState();
  parent->tryUpdate();
  parent->openSubState(child);
  parent->tryUpdate();
  // Kept intact and not created again.
  EXPECT_EQ(std::count(screenJournal.begin(), screenJournal.end(), "c.create"), 0);
  EXPECT_EQ(std::count(screenJournal.begin(), screenJournal.end(), "c.destroy"), 0);
  EXPECT_EQ(parent->subState, child);

  // Replacing an open substate: the old one goes, the new one is created.
  parent->destroySubStates = true;
  auto next = screen("n");
  parent->openSubState(next);
  screenJournal.clear();
  parent->tryUpdate();
  // The parent and its member update first, then the old substate goes before the new one is
  // created. Neither substate updates in this step.
  EXPECT_EQ(screenJournal, (std::vector<std::string>{"p.update", "m.update", "c.destroy", "n.create"}));
}

TEST_F(VxStateTest, ClosingWithoutSubstateIsHarmlessAndDestroyTakesTheSubstate) {
  auto parent = screen("p");
  parent->closeSubState();
  parent->tryUpdate();
  EXPECT_EQ(parent->subState, nullptr);
  // The request is cleared even though there was nothing to close, so it cannot hit a substate
  // opened later.
  EXPECT_FALSE(parent->_requestSubStateReset);

  auto orphan = screen("o");
  orphan->close();  // no parent: nothing happens
  EXPECT_FALSE(orphan->_requestSubStateReset);

  auto child = screen("c");
  parent->openSubState(child);
  parent->tryUpdate();
  screenJournal.clear();
  parent->destroy();
  // The parent's record comes first because Screen writes it before the base call that destroys
  // the child.
  EXPECT_EQ(screenJournal, (std::vector<std::string>{"p.destroy", "c.destroy"}));
  EXPECT_EQ(parent->subState, nullptr);
}

// A state's colour is stored in the camera, while a substate paints its own background sprite and
// leaves the camera alone.
TEST_F(VxStateTest, BackgroundColours) {
  platform::backend::headless::Harness harness;
  vorn::VxG::cameras->reset(make<vorn::VxCamera>());
  auto state = make<VxState>();
  EXPECT_EQ(state->set_bgColor(0xFF112233u), 0xFF112233u);
  EXPECT_EQ((*vorn::VxG::cameras->list)[0]->bgColor, 0xFF112233u);
  EXPECT_EQ(state->get_bgColor(), 0xFF112233u);

  auto sub = make<VxSubState>(0x80FF0000u);
  EXPECT_EQ(sub->_bgSprite->get_pixels()->getPixel32(0, 0), 0x80FF0000u);
  sub->set_bgColor(0x4000FF00u);
  EXPECT_EQ(sub->get_bgColor(), 0x4000FF00u);
  EXPECT_EQ(sub->_bgSprite->get_pixels()->getPixel32(0, 0), 0x4000FF00u);
  EXPECT_EQ((*vorn::VxG::cameras->list)[0]->bgColor, 0xFF112233u);
  // Without a colour the substate's background is fully transparent, so what lies under it shows
  // through.
  EXPECT_EQ(make<VxSubState>()->_bgSprite->get_pixels()->getPixel32(0, 0), 0u);
}

}  // namespace
