// The engine's core, groups, input, math and services by name: fields read
// and written, methods called with their arguments and read as bound
// functions, statics through the class.

#include <string>
#include <vector>

#include "platform/Lib.h"
#include "platform/backend/headless/Harness.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "support/ByName.h"
#include "support/EngineTest.h"
#include "vorn/VxG.h"
#include "vorn/VxGame.h"
#include "vorn/VxObject.h"
#include "vorn/VxSprite.h"
#include "vorn/VxState.h"
#include "vorn/VxSubState.h"
#include "vorn/group/VxTypedGroup.h"
#include "vorn/math/VxPoint.h"
#include "vorn/math/VxRect.h"
#include "vorn/system/VxQuadTree.h"
#include "vorn/system/VxSound.h"
#include "vorn/system/layer/frames/VxFrame.h"
#include "vorn/system/ui/VxSoundTray.h"

using platform::Lib;
using runtime::Dynamic;
using runtime::DynArray;
using runtime::make;
using runtime::Ref;
using vorn::VxObject;
using bynametest::classNamed;
using bynametest::errorOf;

namespace {

// Wraps a C++ callable as the Dynamic function that fields, statics and method arguments take. The
// body gets all its arguments in one array and must return something, so callbacks without a
// result return an empty Dynamic().
Dynamic function(std::function<Dynamic(const DynArray&)> body) {
  return Dynamic(make<runtime::Function>(runtime::Callback<Dynamic(const DynArray&)>(std::move(body))));
}

// Each value is stored as a double, whole numbers too. An empty list gives a record without
// fields, which copyToFlash below then fills.
Dynamic record(std::initializer_list<std::pair<const char*, double>> fields) {
  auto r = make<runtime::Record>();
  for (const auto& [name, value] : fields) r->set(name, value);
  return Dynamic(r);
}

class ByNameCoreTest : public EngineTest {};

TEST_F(ByNameCoreTest, ConstantsOfTheKindAndInputStateClasses) {
  const struct {
    const char* cls;
    const char* name;
    int32_t value;
  } cases[] = {
      {"vorn.VxType", "NONE", 0},
      {"vorn.VxType", "GROUP", 2},
      {"vorn.VxType", "SPRITEGROUP", 4},
      {"vorn.input.VxInputState", "JUST_RELEASED", -1},
      {"vorn.input.VxInputState", "JUST_PRESSED", 2},
  };
  for (const auto& c : cases) EXPECT_EQ(classNamed(c.cls).getStatic(c.name).asInt(), c.value) << c.cls << "." << c.name;
  // The refused write must also leave nothing behind: the next line reads 2 again, not 7.
  EXPECT_NE(errorOf([] { classNamed("vorn.VxType").setStatic("GROUP", Dynamic(7)); }), "");
  EXPECT_EQ(classNamed("vorn.VxType").getStatic("GROUP").asInt(), 2);
}

// Members that record the order a walk visits them in.
Ref<vorn::group::VxTypedGroup<VxObject>> groupOfHeights(const std::vector<double>& ys) {
  auto group = make<vorn::group::VxTypedGroup<VxObject>>();
  for (double y : ys) group->add(make<VxObject>(0, y, 1, 1));
  return group;
}

// Reads the member list itself, dead members included, so a sort can be checked without relying on
// the walks under test.
std::vector<double> heights(const Ref<vorn::group::VxTypedGroup<VxObject>>& group) {
  std::vector<double> out;
  for (const auto& m : *group->members) out.push_back(m->get_y());
  return out;
}

TEST_F(ByNameCoreTest, GroupWalksSortsAndIteratesWithFunctionsGivenByName) {
  auto group = groupOfHeights({3, 1, 2});
  // The killed member has y = 1. It no longer counts as alive or existing, so forEachAlive and
  // forEachExists both give {3, 2} and forEachDead gives {1}, while forEach still visits all
  // three.
  group->members->at(1)->kill();

  std::vector<double> seen;
  // Every walk shares this visitor and the list it captures by reference, so `seen` has to be
  // cleared before each one.
  const Dynamic visit = function([&seen](const DynArray& args) {
    seen.push_back(args.at(0).as<VxObject>()->get_y());
    return Dynamic();
  });
  const struct {
    const char* method;
    std::vector<double> seen;
  } walks[] = {{"forEach", {3, 1, 2}}, {"forEachAlive", {3, 2}}, {"forEachDead", {1}}, {"forEachExists", {3, 2}}};
  for (const auto& w : walks) {
    seen.clear();
    runtime::callMethod(group, w.method, {visit});
    EXPECT_EQ(seen, w.seen) << w.method;
  }
  // A method read by name is bound to its group.
  seen.clear();
  // The class comes first and the visitor second; the group itself is not passed, since the
  // function read from the field carries it. All three members are VxObjects, so the dead one is
  // visited too.
  runtime::getField(group, "forEachOfType").asFunction()->call({Dynamic(&VxObject::staticClass()), visit});
  EXPECT_EQ(seen, (std::vector<double>{3, 1, 2}));

  // The engine's own comparator, read by name, and both orders.
  const Dynamic byY = classNamed("vorn.util.VxSort").getStatic("byY");
  // Without an order argument the sort is ascending; passing 1 below turns the same comparator
  // round.
  runtime::callMethod(group, "sort", {byY});
  EXPECT_EQ(heights(group), (std::vector<double>{1, 2, 3}));
  runtime::callMethod(group, "sort", {byY, Dynamic(1)});
  EXPECT_EQ(heights(group), (std::vector<double>{3, 2, 1}));
  // A comparator left out is reported as a null reference, not as a wrong argument count.
  EXPECT_EQ(errorOf([&] { runtime::callMethod(group, "sort", {}); }), "Null Object Reference");

  // An iterator by name, with a filter by name, walked by name.
  const Dynamic above1 =
      function([](const DynArray& args) { return Dynamic(args.at(0).as<VxObject>()->get_y() > 1); });
  Ref<runtime::Object> it = runtime::callMethod(group, "iterator", {above1}).as<runtime::Object>();
  ASSERT_TRUE(it);
  EXPECT_EQ(it->classInfo().name(), "vorn.group.VxTypedGroupIterator");
  // The length counts the members, not those the filter lets through: 3 here, although only two
  // are handed out.
  EXPECT_EQ(runtime::getField(it, "_length").asInt(), 3);
  EXPECT_TRUE(runtime::getField(it, "_filter").asFunction());
  std::vector<double> walked;
  while (runtime::callMethod(it, "hasNext").asBool()) walked.push_back(runtime::callMethod(it, "next").as<VxObject>()->get_y());
  // The group is still in descending order 3, 2, 1 from the last sort, and the filter drops the 1.
  EXPECT_EQ(walked, (std::vector<double>{3, 2}));
  // The cursor ends at 3, past the rejected last member: hasNext has to look beyond it before it
  // can answer false.
  EXPECT_EQ(runtime::getField(it, "_cursor").asInt(), 3);
}

TEST_F(ByNameCoreTest, PointsAndRectanglesCopyFromAndToPlatformValuesGivenAsRecords) {
  auto p = vorn::math::VxPoint::get(0, 0);
  runtime::callMethod(p, "copyFromFlash", {record({{"x", 4}, {"y", -2}})});
  EXPECT_EQ(p->toString(), "(x: 4 | y: -2)");
  const Dynamic target = record({{"x", 0}, {"y", 0}});
  // The call answers with the very record it was given. The next line reads `target` itself, which
  // shows that it was filled in place.
  EXPECT_EQ(runtime::callMethod(p, "copyToFlash", {target}).asRecord(), target.asRecord());
  EXPECT_EQ(target.asRecord()->get("y").asFloat(), -2);

  auto r = vorn::math::VxRect::get(0, 0, 0, 0);
  // The same kind of copy as for the point, but through the function read from the field, so the
  // binding to `r` is tested as well.
  runtime::getField(r, "copyFromFlash").asFunction()->call({record({{"x", 1}, {"y", 2}, {"width", 3}, {"height", 4}})});
  EXPECT_EQ(r->toString(), "(x: 1 | y: 2 | w: 3 | h: 4)");
  // The record starts without any fields, so the copy has to create them and not merely overwrite
  // them.
  const Dynamic rect = record({});
  runtime::callMethod(r, "copyToFlash", {rect});
  EXPECT_EQ(rect.asRecord()->get("height").asFloat(), 4);

  // Two different failures: an argument left out counts as null, while a number is a value of the
  // wrong kind.
  EXPECT_EQ(errorOf([&] { runtime::callMethod(p, "copyFromFlash", {}); }), "Null Object Reference");
  EXPECT_EQ(errorOf([&] { runtime::callMethod(r, "copyToFlash", {Dynamic(3)}); }), "Invalid Cast");
}

TEST_F(ByNameCoreTest, SubstateCloseCallbackAndRequestBetweenStatesByName) {
  auto parent = make<vorn::VxState>();
  auto sub = make<vorn::VxSubState>();
  int closed = 0;
  runtime::setField(sub, "closeCallback", function([&closed](const DynArray&) {
    ++closed;
    return Dynamic();
  }));
  EXPECT_TRUE(runtime::getField(sub, "closeCallback").asFunction());
  // The refused value must not displace the callback set before it, since the count at the end
  // still relies on that one.
  EXPECT_EQ(errorOf([&] { runtime::setField(sub, "closeCallback", Dynamic(1)); }), "Invalid Cast");

  // Opening only notes the request, which the next line reads back; resetSubState is the step that
  // acts on it.
  runtime::callMethod(parent, "openSubState", {Dynamic(sub)});
  EXPECT_EQ(runtime::getField(parent, "_requestedSubState").as<vorn::VxSubState>(), sub);
  runtime::callMethod(parent, "resetSubState");
  // Closing works the same way: it empties the request, and the second resetSubState carries it
  // out. The count of 1 shows that the whole sequence ran the callback once, so opening did not
  // trigger it.
  runtime::callMethod(parent, "closeSubState");
  EXPECT_TRUE(runtime::getField(parent, "_requestedSubState").isNull());
  runtime::callMethod(parent, "resetSubState");
  EXPECT_EQ(closed, 1);
}

TEST_F(ByNameCoreTest, QuadTreeTakesItsCallbacksByName) {
  using vorn::system::VxQuadTree;
  const runtime::ClassInfo& tree = VxQuadTree::staticClass();
  auto a = make<VxObject>(0, 0, 4, 4);
  auto b = make<VxObject>(2, 2, 4, 4);
  std::vector<std::string> calls;
  // Compares the arguments with a and b by identity and in order; a swapped or foreign pair would
  // be recorded as "notify ?".
  const Dynamic notify = function([&](const DynArray& args) {
    calls.push_back(args.at(0).as<VxObject>() == a && args.at(1).as<VxObject>() == b ? "notify a b" : "notify ?");
    return Dynamic();
  });
  // Answers true so that the pair goes on to the notify callback.
  const Dynamic process = function([&](const DynArray&) {
    calls.push_back("process");
    return Dynamic(true);
  });
  Ref<VxQuadTree> root = tree.callStatic("recycle", {0, 0, 16, 16}).as<VxQuadTree>();
  ASSERT_TRUE(root);
  // Both objects lie inside the 16 x 16 tree. The first covers 0 to 4 and the second 2 to 6 on
  // each axis, so they overlap from 2 to 4 and make a single hit.
  runtime::callMethod(root, "load", {Dynamic(a), Dynamic(b), notify, process});
  // The callbacks are kept in statics of the class, not in the tree object, so they are read
  // through `tree` and not through `root`.
  EXPECT_TRUE(tree.getStatic("_notifyCallback").asFunction());
  EXPECT_TRUE(runtime::callMethod(root, "execute").asBool());
  // The order matters: the process callback is asked about the pair before notify hears of it.
  EXPECT_EQ(calls, (std::vector<std::string>{"process", "notify a b"}));
  // Destroying the root also empties the static callbacks; the next line checks this on the
  // processing one.
  root->destroy();
  EXPECT_TRUE(tree.getStatic("_processingCallback").isNull());

  tree.setStatic("_processingCallback", process);
  EXPECT_TRUE(tree.getStatic("_processingCallback").asFunction());
  EXPECT_EQ(errorOf([&] { tree.setStatic("_notifyCallback", Dynamic("notify")); }), "Invalid Cast");
}

TEST_F(ByNameCoreTest, SoundTransformAndFrameScratchValuesAsRecords) {
  auto sound = make<vorn::system::VxSound>();
  runtime::setField(sound, "_transform", record({{"volume", 0.5}, {"pan", -1}}));
  // Reading the pan through the sound's own property shows that the record's values reached the
  // sound's transform and were not just stored beside it.
  EXPECT_EQ(runtime::getField(sound, "pan").asFloat(), -1);
  EXPECT_EQ(runtime::getField(sound, "_transform").asRecord()->get("volume").asFloat(), 0.5);
  EXPECT_EQ(errorOf([&] { runtime::setField(sound, "_transform", Dynamic(2)); }), "Invalid Cast");

  const runtime::ClassInfo& frame = vorn::system::layer::frames::VxFrame::staticClass();
  // Written as a record and read back below from the C++ static, so both names must reach the same
  // value.
  frame.setStatic("POINT", record({{"x", 5}, {"y", 6}}));
  EXPECT_EQ(vorn::system::layer::frames::VxFrame::POINT.y, 6);
  EXPECT_EQ(frame.getStatic("RECT").asRecord()->get("width").asFloat(), 0);
  EXPECT_EQ(frame.getStatic("MATRIX").asRecord()->get("a").asFloat(), 1);
  // Each of the four numbers is followed by an underscore, the last one too, hence the trailing
  // "_" for 1, 2, 3, 4.
  EXPECT_EQ(classNamed("vorn.system.layer.TileSheetExt")
                .callStatic("getKey", {record({{"x", 1}, {"y", 2}, {"width", 3}, {"height", 4}})})
                .asString(),
            "1_2_3_4_");
}

TEST_F(ByNameCoreTest, SpriteFrameRectanglesAsRecords) {
  auto sprite = make<vorn::VxSprite>();
  // The 6 x 4 graphic sizes both rectangles: the first is checked by its width, the second by its
  // height.
  sprite->makeGraphic(6, 4, 0xFFFFFFFF);
  EXPECT_EQ(runtime::getField(sprite, "_flashRect").asRecord()->get("width").asFloat(), 6);
  EXPECT_EQ(runtime::getField(sprite, "_flashRect2").asRecord()->get("height").asFloat(), 4);
  // The new width of 3 replaces the graphic's 6, and the C++ accessor must see it.
  runtime::setField(sprite, "_flashRect", record({{"x", 1}, {"y", 2}, {"width", 3}, {"height", 1}}));
  EXPECT_EQ(sprite->get_flashRect().x, 1);
  EXPECT_EQ(sprite->get_flashRect().width, 3);
}

// Fixture for tests that need a running platform, since a game builds its tray only once it is
// added to the current Lib.
class ByNameGameTest : public EngineTest {
 protected:
  // As a member it is built before SetUp and destroyed after TearDown, so it outlives the statics
  // that TearDown resets.
  platform::backend::headless::Harness harness;

  void SetUp() override {
    EngineTest::SetUp();
    Lib::create(nullptr, 640, 480, 30, 0, 0, "t");
  }
  // Drop the game and front ends while the platform still runs.
  void TearDown() override { vorn::initStatics(); }
};

// A tray of its own class, to be named as the game's tray class.
class OwnTray : public vorn::system::ui::VxSoundTray {
  VORN_CLASS()
};

// Built once, on the first call. Naming VxSoundTray's class as the parent lets the game accept
// this one as a tray, and creatable() lets it make an instance from the class alone.
const runtime::ClassInfo& OwnTray::staticClass() {
  static const runtime::ClassInfo info("test.OwnTray", &VxSoundTray::staticClass(),
                                       [](runtime::ClassInfo& c) { runtime::ClassBuilder<OwnTray>(c).creatable(); });
  return info;
}

TEST_F(ByNameGameTest, GameFieldsAndListenersByName) {
  // The game starts out with VxState and the engine's own tray class, but the tray itself is not
  // made yet, so soundTray reads null.
  auto game = make<vorn::VxGame>(160, 120, nullptr, 4.0, 30, 30, true);
  EXPECT_EQ(runtime::getField(game, "_initialState").asClass(), &vorn::VxState::staticClass());
  EXPECT_EQ(runtime::getField(game, "_customSoundTray").asClass(), &vorn::system::ui::VxSoundTray::staticClass());
  EXPECT_TRUE(runtime::getField(game, "soundTray").isNull());
  EXPECT_TRUE(runtime::getField(game, "_inputContainer").as<platform::display::Sprite>());

  // Has to come before addChild: the tray is made there from whatever class this field names at
  // that moment.
  runtime::setField(game, "_customSoundTray", Dynamic(&OwnTray::staticClass()));
  Lib::current()->addChild(game);  // the game's create makes the tray
  auto tray = runtime::getField(game, "soundTray").as<OwnTray>();
  ASSERT_TRUE(tray);
  // OwnTray adds nothing of its own, so the ten bars show that the inherited set-up ran for it
  // too.
  EXPECT_EQ(runtime::getField(tray, "_bars").asArray()->size(), 10u);

  // One listener is called directly and the other through its bound function, both with a null in
  // place of an event.
  runtime::callMethod(game, "onFocusLost", {Dynamic()});
  EXPECT_TRUE(runtime::getField(game, "_lostFocus").asBool());
  runtime::getField(game, "onFocus").asFunction()->call({Dynamic()});
  EXPECT_FALSE(runtime::getField(game, "_lostFocus").asBool());
}

TEST_F(ByNameGameTest, TrayOfAClassThatIsNoTrayIsRefused) {
  auto game = make<vorn::VxGame>(160, 120, nullptr, 4.0, 30, 30, true);
  // The field takes any class without complaint; the mismatch only comes out when addChild makes
  // the game build its tray.
  runtime::setField(game, "_customSoundTray", Dynamic(&vorn::VxState::staticClass()));
  EXPECT_EQ(errorOf([&] { Lib::current()->addChild(game); }), "Invalid Cast");
}

}  // namespace
