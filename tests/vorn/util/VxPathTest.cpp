#include "vorn/util/VxPath.h"

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/VxG.h"
#include "vorn/VxObject.h"
#include "vorn/math/VxPoint.h"
#include "vorn/system/frontEnds/SignalFrontEnd.h"
#include "vorn/util/VxPathManager.h"

using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using vorn::VxG;
using vorn::VxObject;
using vorn::math::VxPoint;
using vorn::util::VxPath;
using vorn::util::VxPathManager;

namespace {

// A manager published as the plugin front end publishes it. A step is one
// manager pass of 0.1 s followed by the object's own motion, so at the
// default speed of 100 an object covers 10 pixels a step and, with nodes 20
// apart, reaches one every second step.
class VxPathTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    manager = make<VxPathManager>();
    VxPath::manager = manager;
    VxG::elapsed = 0.1;
  }
  void step(const Ref<VxObject>& object) {
    manager->update();
    object->update();
  }
  std::size_t listed() const { return manager->_paths->size(); }

  // A 10 x 10 object, so its centre lies at (x + 5, y + 5).
  static Ref<VxObject> box(double x, double y) { return make<VxObject>(x, y, 10, 10); }
  static Ref<VxPath::Nodes> line(std::vector<std::pair<double, double>> points) {
    auto nodes = std::make_shared<VxPath::Nodes>();
    for (const auto& [x, y] : points) nodes->push_back(VxPoint::get(x, y));
    return nodes;
  }

  Ref<VxPathManager> manager;
};

TEST_F(VxPathTest, EachModeVisitsItsNodesAndCallsBackAtItsEnds) {
  struct Case {
    const char* name;
    int32_t mode;
    double startX;  // the object's centre starts on the first node of its direction
    std::vector<int32_t> heading;  // nodeIndex after each step
    std::vector<int32_t> completedOn;
    bool finished;
  } cases[] = {
      {"FORWARD", VxPath::FORWARD, 0, {1, 1, 2, 2, 2}, {5}, true},
      {"BACKWARD", VxPath::BACKWARD, 40, {1, 1, 0, 0, 0}, {5}, true},
      {"LOOP_FORWARD", VxPath::LOOP_FORWARD, 0, {1, 1, 2, 2, 0, 0, 0, 0, 1, 1, 2, 2, 0}, {5, 13}, false},
      {"LOOP_BACKWARD", VxPath::LOOP_BACKWARD, 40, {1, 1, 0, 0, 2, 2, 2, 2, 1}, {5}, false},
      // 0, 1, 2, 1, 0, 1: a turn at each end.
      {"YOYO", VxPath::YOYO, 0, {1, 1, 2, 2, 1, 1, 0, 0, 1, 1, 2, 2, 1}, {5, 9, 13}, false},
  };
  for (const Case& c : cases) {
    auto object = box(c.startX, 0);
    auto path = make<VxPath>(object, line({{5, 5}, {25, 5}, {45, 5}}), 100, c.mode);
    std::vector<int32_t> completed;
    int32_t current = 0;
    path->onComplete = [&](const Ref<VxPath>& p) {
      EXPECT_EQ(p, path);
      completed.push_back(current);
    };
    std::vector<int32_t> heading;
    for (current = 1; current <= static_cast<int32_t>(c.heading.size()); ++current) {
      step(object);
      heading.push_back(path->nodeIndex);
    }
    EXPECT_EQ(heading, c.heading) << c.name;
    EXPECT_EQ(completed, c.completedOn) << c.name;
    EXPECT_EQ(path->finished, c.finished) << c.name;
    EXPECT_EQ(path->active, !c.finished) << c.name;
    EXPECT_EQ(listed(), c.finished ? 0u : 1u) << c.name;
    path->cancel();
  }
}

TEST_F(VxPathTest, AOneWayPathEndsSnappedOnItsLastNodeAndStopped) {
  auto object = box(0, 0);
  auto path = make<VxPath>(object, line({{5, 5}, {25, 5}, {25, 25}}));  // default speed 100
  EXPECT_EQ(path->speed, 100);
  EXPECT_TRUE(object->get_immovable());
  int32_t completions = 0;
  path->onComplete = [&](const Ref<VxPath>&) { ++completions; };
  for (int32_t i = 0; i < 4; ++i) step(object);
  EXPECT_EQ(object->velocity->x, 0);  // turned the corner: now heading down
  EXPECT_EQ(object->velocity->y, 100);
  EXPECT_EQ(path->angle, 180);
  step(object);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(path->nodeIndex, 2);
  EXPECT_EQ(object->get_x(), 20);
  EXPECT_EQ(object->get_y(), 20);
  EXPECT_EQ(object->velocity->x, 0);
  EXPECT_EQ(object->velocity->y, 0);
  EXPECT_TRUE(path->finished);
  EXPECT_FALSE(path->active);
  for (int32_t i = 0; i < 3; ++i) step(object);
  EXPECT_EQ(completions, 1);

  // A negative speed runs at its size; restart runs the path again.
  path->start(object, path->nodes, -50);
  EXPECT_EQ(path->speed, 50);
  EXPECT_TRUE(path->active);
  EXPECT_EQ(listed(), 1u);
}

TEST_F(VxPathTest, AxisRestrictionLeavesTheOtherAxisAlone) {
  // Nodes off the diagonal: unrestricted, the object would move on both axes.
  struct Case {
    int32_t mode;
    bool horizontal;
  } cases[] = {{VxPath::HORIZONTAL_ONLY, true}, {VxPath::VERTICAL_ONLY, false}};
  for (const Case& c : cases) {
    auto object = box(0, 0);
    auto path = make<VxPath>(object, line({{5, 5}, {38, 38}, {65, 85}}), 100, VxPath::FORWARD | c.mode);
    for (int32_t i = 0; i < 3; ++i) {
      step(object);
      if (c.horizontal) {
        EXPECT_EQ(object->velocity->y, 0);
        EXPECT_EQ(object->get_y(), 0);
      } else {
        EXPECT_EQ(object->velocity->x, 0);
        EXPECT_EQ(object->get_x(), 0);
      }
    }
    // Three steps of 10 along the free axis leave the centre 3 short of the
    // node's coordinate: within reach, so the next pass snaps onto it.
    EXPECT_EQ(path->nodeIndex, 1);
    manager->update();
    EXPECT_EQ(path->nodeIndex, 2);
    EXPECT_EQ(object->get_x(), c.horizontal ? 33 : 0);
    EXPECT_EQ(object->get_y(), c.horizontal ? 0 : 33);

    object->velocity->set(3, 4);
    path->cancel();
    EXPECT_EQ(object->velocity->x, 0);
    EXPECT_EQ(object->velocity->y, 0);
  }

  // A backward mode with a restriction starts from the last node too.
  auto object = box(60, 0);
  auto path = make<VxPath>(object, line({{5, 5}, {35, 5}, {65, 5}}), 100, VxPath::BACKWARD | VxPath::HORIZONTAL_ONLY);
  EXPECT_EQ(path->nodeIndex, 2);
  EXPECT_EQ(path->_inc, -1);
  for (int32_t i = 0; i < 7; ++i) step(object);
  EXPECT_TRUE(path->finished);
  EXPECT_EQ(object->get_x(), 0);
}

TEST_F(VxPathTest, HeadingAndAutoRotation) {
  struct Case {
    double nodeX, nodeY;
    double angle, vx, vy;
  } cases[] = {
      {5, -45, 0, 0, -100},   // straight up
      {5, 55, 180, 0, 100},   // straight down
      {-45, 5, -90, -100, 0},
      {55, 5, 90, 100, 0},
  };
  for (const Case& c : cases) {
    auto object = box(0, 0);
    object->angularVelocity = 30;
    object->angularAcceleration = 5;
    auto path = make<VxPath>(object, line({{c.nodeX, c.nodeY}}), 100, VxPath::FORWARD, true);
    manager->update();
    EXPECT_EQ(path->angle, c.angle);
    EXPECT_EQ(object->velocity->x, c.vx);
    EXPECT_EQ(object->velocity->y, c.vy);
    EXPECT_EQ(object->get_angle(), c.angle);
    EXPECT_EQ(object->angularVelocity, 0);
    EXPECT_EQ(object->angularAcceleration, 0);
    path->cancel();
  }

  // Off the axes the velocity is turned toward the node with the speed as its length.
  auto object = box(0, 0);
  auto path = make<VxPath>(object, line({{45, -35}}), 100);
  manager->update();
  EXPECT_EQ(path->angle, 45);
  EXPECT_NEAR(object->velocity->x, 70.71, 0.1);
  EXPECT_NEAR(object->velocity->y, -70.71, 0.1);
  EXPECT_EQ(object->get_angle(), 0);  // no auto-rotation asked for
}

TEST_F(VxPathTest, SetNodeAndSpeedZero) {
  auto object = box(0, 0);
  auto path = make<VxPath>(object, line({{5, 5}, {25, 5}, {45, 5}}));
  int32_t completions = 0;
  path->onComplete = [&](const Ref<VxPath>&) { ++completions; };
  path->setNode(1);
  EXPECT_EQ(object->get_x(), 20);
  EXPECT_EQ(path->nodeIndex, 2);
  EXPECT_EQ(completions, 0);

  // Past the end: placed on the last node, finished at once; the next update
  // only cancels, without a second end.
  path->setNode(99);
  EXPECT_EQ(object->get_x(), 40);
  EXPECT_TRUE(path->finished);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(path->active);
  step(object);
  EXPECT_FALSE(path->active);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(object->velocity->x, 0);
  path->setNode(-3);
  EXPECT_EQ(object->get_x(), 0);
  EXPECT_EQ(path->nodeIndex, 1);

  // Speed 0 never arrives and never touches the velocity.
  auto still = box(0, 0);
  still->velocity->set(7, 8);
  auto idle = make<VxPath>(still, line({{5, 5}, {25, 5}}), 0);
  for (int32_t i = 0; i < 3; ++i) step(still);
  EXPECT_TRUE(idle->active);
  EXPECT_EQ(idle->nodeIndex, 0);
  EXPECT_EQ(still->velocity->x, 7);
  EXPECT_EQ(still->velocity->y, 8);
}

TEST_F(VxPathTest, NodeListOperations) {
  auto path = make<VxPath>();
  EXPECT_FALSE(path->active);
  EXPECT_EQ(path->head(), nullptr);
  EXPECT_EQ(path->tail(), nullptr);
  EXPECT_EQ(path->removeAt(0), nullptr);

  auto byRef = VxPoint::get(7, 7);
  EXPECT_EQ(path->add(1, 1), path);
  path->add(2, 2)->addAt(0, 0, 0)->addAt(9, 9, 50)->addAt(5, 5, -1);
  path->addPoint(byRef, true);
  path->addPoint(byRef);
  path->addPointAt(byRef, 1);
  path->addPointAt(byRef, -2);
  std::vector<double> xs;
  for (const auto& node : *path->nodes) xs.push_back(node->x);
  EXPECT_EQ(xs, (std::vector<double>{0, 7, 1, 2, 9, 7, 7}));
  EXPECT_EQ((*path->nodes)[5], byRef);
  EXPECT_NE((*path->nodes)[6], byRef);
  EXPECT_NE((*path->nodes)[1], byRef);

  EXPECT_EQ(path->remove(byRef), byRef);
  EXPECT_FALSE(byRef->_inPool);  // removed nodes are not pooled
  EXPECT_EQ(path->remove(byRef), nullptr);
  EXPECT_EQ(path->removeAt(-1)->x, 7);  // the last
  EXPECT_EQ(path->removeAt(40)->x, 9);  // past the end: the last
  EXPECT_EQ(path->removeAt(-10)->x, 0);  // below minus the count: the first
  EXPECT_EQ(path->head()->x, 7);
  EXPECT_EQ(path->tail()->x, 2);

  // destroy pools every node, also one given by reference.
  auto shared = VxPoint::get(3, 3);
  path->addPoint(shared, true);
  auto nodes = path->nodes;
  path->destroy();
  EXPECT_TRUE(shared->_inPool);
  EXPECT_TRUE(nodes->empty());
  EXPECT_EQ(path->nodes, nullptr);
  EXPECT_EQ(path->object, nullptr);
}

TEST_F(VxPathTest, ManagerPassesAndStateSwitches) {
  // Cancelled mid-pass, a path has the last one swapped into its place, which misses this pass.
  auto a = box(0, 0);
  auto b = box(100, 0);
  auto c = box(200, 0);
  auto pa = make<VxPath>(a, line({{5, 5}, {25, 5}}));
  auto pb = make<VxPath>(b, line({{105, 5}, {125, 5}}));
  auto pc = make<VxPath>(c, line({{205, 5}, {225, 5}}));
  pa->setNode(1);  // finished: its next update cancels it
  c->velocity->set(0, 0);
  manager->update();
  EXPECT_FALSE(pa->active);
  EXPECT_EQ(b->velocity->x, 100);
  EXPECT_EQ(c->velocity->x, 0);  // swapped behind the index
  EXPECT_EQ((*manager->_paths)[0], pc);
  manager->update();
  EXPECT_EQ(c->velocity->x, 100);

  // A state switch takes the paths out without cancelling them.
  VxG::signals->stateSwitched->dispatch0();
  EXPECT_EQ(listed(), 0u);
  EXPECT_FALSE(pb->_inManager);
  EXPECT_TRUE(pb->active);
  EXPECT_EQ(b->velocity->x, 100);
  pb->restart();
  EXPECT_EQ(listed(), 1u);

  // A destroyed path leaves the manager; a destroyed manager the signal.
  pb->destroy();
  EXPECT_EQ(listed(), 0u);
  manager->destroy();
  EXPECT_EQ(manager->_paths, nullptr);
  EXPECT_FALSE(VxG::signals->stateSwitched->has(runtime::Callback<void()>::bind(manager, &VxPathManager::clear)));

  // Without a manager nothing registers.
  VxPath::manager = nullptr;
  auto loose = make<VxPath>(box(0, 0), line({{5, 5}}));
  EXPECT_FALSE(loose->_inManager);
  loose->cancel();
}

TEST_F(VxPathTest, ByName) {
  const runtime::ClassInfo& info = VxPath::staticClass();
  EXPECT_EQ(info.getStatic("YOYO").asInt(), 0x1000);
  EXPECT_EQ(info.getStatic("VERTICAL_ONLY").asInt(), 0x100000);
  EXPECT_EQ(info.getStatic("manager").as<VxPathManager>(), manager);
  EXPECT_NE(info.getStatic("_point").as<VxPoint>(), nullptr);

  auto object = box(0, 0);
  auto path = make<VxPath>();
  auto nodes = runtime::newArray();
  nodes->push_back(Dynamic(VxPoint::get(5, 5)));
  nodes->push_back(Dynamic(VxPoint::get(25, 5)));
  EXPECT_EQ(runtime::callMethod(path, "start", {Dynamic(object), Dynamic(nodes), 50.0, VxPath::LOOP_FORWARD})
                .as<VxPath>(),
            path);
  EXPECT_EQ(runtime::getField(path, "_mode").asInt(), VxPath::LOOP_FORWARD);
  EXPECT_EQ(runtime::getField(path, "nodes").asArray()->size(), 2u);
  int32_t ends = 0;
  runtime::setField(path, "onComplete", Dynamic(runtime::make<runtime::Function>([&](const runtime::DynArray&) {
                      ++ends;
                      return Dynamic();
                    })));
  runtime::callMethod(path, "setNode", {1});
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(runtime::callMethod(path, "tail").as<VxPoint>()->x, 25);
  EXPECT_EQ(runtime::getField(manager, "_paths").asArray()->size(), 1u);
  runtime::callMethod(manager, "clear");
  EXPECT_EQ(listed(), 0u);
}

}  // namespace
