/*
 * Exercises the plugin list: which managers it starts with, how duplicates are refused, how lookup
 * and removal treat subclasses, and which plugins the update and draw passes visit. Recording
 * plugins write each pass they receive to a shared list, which the tests compare with the expected
 * calls. The fixture makes a new front end for each test, and making one also publishes the path,
 * timer and tween managers through statics. Most expected sizes therefore count from those three.
 */
#include "vorn/system/frontEnds/PluginFrontEnd.h"

#include <string>
#include <vector>

#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/tweens/VxTween.h"
#include "vorn/tweens/VxTweenManager.h"
#include "vorn/util/VxPath.h"
#include "vorn/util/VxPathManager.h"
#include "vorn/util/VxTimer.h"
#include "vorn/util/VxTimerManager.h"

using runtime::make;
using runtime::Ref;
using vorn::VxBasic;
using vorn::system::frontEnds::PluginFrontEnd;
using vorn::tweens::VxTween;
using vorn::tweens::VxTweenManager;
using vorn::util::VxPath;
using vorn::util::VxPathManager;
using vorn::util::VxTimer;
using vorn::util::VxTimerManager;

namespace {

// Shared by the recording plugins, so the fixture empties it before each test and a test with
// several passes empties it again in between.
std::vector<std::string> pluginCalls;

// A plugin that records its updates and draws under its name.
class RecordingPlugin : public VxBasic {
  VORN_CLASS()
 public:
  std::string label;
  // The default lets SubPlugin be made without arguments; its label is then "sub".
  void init(std::string name = "sub") { label = std::move(name); }
  void update() override { pluginCalls.push_back("update " + label); }
  void draw() override { pluginCalls.push_back("draw " + label); }
};
class SubPlugin : public RecordingPlugin {
  VORN_CLASS()
};

const runtime::ClassInfo& RecordingPlugin::staticClass() {
  static const runtime::ClassInfo info("test.plugins.RecordingPlugin", &VxBasic::staticClass());
  return info;
}
const runtime::ClassInfo& SubPlugin::staticClass() {
  // The link to RecordingPlugin is what allows a search for the base class to match a SubPlugin.
  static const runtime::ClassInfo info("test.plugins.SubPlugin", &RecordingPlugin::staticClass());
  return info;
}

class PluginFrontEndTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    pluginCalls.clear();
    // Made after the engine's own set-up, because the managers are published in statics and the
    // tests expect those statics to refer to this front end's list.
    plugins = make<PluginFrontEnd>();
  }
  Ref<PluginFrontEnd> plugins;
};

TEST_F(PluginFrontEndTest, StartsWithThePathTimerAndTweenManagersPublished) {
  ASSERT_EQ(plugins->list.size(), 3u);
  EXPECT_EQ(plugins->list[0], VxPath::manager);
  EXPECT_EQ(plugins->list[1], VxTimer::manager);
  EXPECT_EQ(plugins->list[2], VxTween::manager);
  // Only the path manager starts visible. Timers and tweens are meant to be updated but have
  // nothing to draw.
  EXPECT_TRUE(VxPath::manager->get_visible());
  EXPECT_FALSE(VxTimer::manager->get_visible());
  EXPECT_FALSE(VxTween::manager->get_visible());
  EXPECT_EQ(plugins->get(VxPathManager::staticClass()), VxPath::manager);
  EXPECT_EQ(plugins->get(VxTimerManager::staticClass()), VxTimer::manager);
  EXPECT_EQ(plugins->get(VxTweenManager::staticClass()), VxTween::manager);
}

TEST_F(PluginFrontEndTest, AddKeepsOnePluginPerSimpleClassName) {
  auto other = make<VxTimerManager>();
  // The typed add methods follow the same duplicate rule as add. Callers cannot tell a refusal
  // from the result, since it is their own argument either way.
  EXPECT_EQ(plugins->add_vorn_util_VxTimerManager(other), other);  // the argument, not the listed one
  auto otherTweens = make<VxTweenManager>();
  EXPECT_EQ(plugins->add_vorn_tweens_VxTweenManager(otherTweens), otherTweens);
  auto otherPaths = make<VxPathManager>();
  EXPECT_EQ(plugins->add_vorn_util_VxPathManager(otherPaths), otherPaths);
  EXPECT_EQ(plugins->list.size(), 3u);
  EXPECT_NE(plugins->list[0], otherPaths);
  EXPECT_NE(plugins->list[1], other);
  EXPECT_NE(plugins->list[2], otherTweens);

  // The check looks at the class, not at the instance or its label: a becomes the fourth entry and
  // b is refused.
  auto a = make<RecordingPlugin>("a");
  auto b = make<RecordingPlugin>("b");
  EXPECT_EQ(plugins->add(a), a);
  EXPECT_EQ(plugins->add(b), b);
  EXPECT_EQ(plugins->list.size(), 4u);
  EXPECT_EQ(plugins->list[3], a);
}

TEST_F(PluginFrontEndTest, GetRemoveAndRemoveTypeSeeSubclasses) {
  auto base = make<RecordingPlugin>("base");
  auto sub = make<SubPlugin>();
  // The order matters for the lookup below. With sub ahead of base, asking for RecordingPlugin
  // gives sub, the first entry that is of that class or derived from it.
  plugins->add(sub);
  plugins->add(base);
  EXPECT_EQ(plugins->get(RecordingPlugin::staticClass()), sub);
  EXPECT_EQ(plugins->get(SubPlugin::staticClass()), sub);

  EXPECT_EQ(plugins->remove(base), base);
  EXPECT_EQ(plugins->remove(base), base);  // absent: unchanged, still the argument
  // Three managers plus sub make four; the second removal of base took nothing else out.
  EXPECT_EQ(plugins->list.size(), 4u);
  plugins->add(base);

  // With base back there are five entries, two of which match. One call removes both, which leaves
  // three and makes the repeated call answer false.
  EXPECT_TRUE(plugins->removeType(RecordingPlugin::staticClass()));
  ASSERT_EQ(plugins->list.size(), 3u);
  EXPECT_FALSE(plugins->removeType(RecordingPlugin::staticClass()));
  EXPECT_EQ(plugins->get(SubPlugin::staticClass()), nullptr);
}

TEST_F(PluginFrontEndTest, PassesHonourLifeFlagsAndReachAppendedPlugins) {
  // Dropping the three managers leaves a list in which only recording plugins take part.
  plugins->list.clear();
  auto on = make<RecordingPlugin>("on");
  auto gone = make<SubPlugin>();
  gone->label = "gone";
  gone->set_exists(false);
  plugins->add(on);
  plugins->add(gone);
  // An invisible plugin is still updated but not drawn, while one that does not exist gets
  // neither. That leaves "update on" as the only call.
  on->set_visible(false);
  plugins->update();
  plugins->draw();
  EXPECT_EQ(pluginCalls, std::vector<std::string>{"update on"});

  // A plugin added during the walk is updated in the same walk.
  struct Adder : RecordingPlugin {
    PluginFrontEnd* owner = nullptr;  // not owned: the list holds this plugin
    Ref<VxBasic> extra;
    // Appending can reallocate the list while it is being walked, so the walk must not hold
    // iterators and must read the size again at each step. It pushes directly because add would
    // compare class names, and Adder declares no class of its own to tell it from extra.
    void update() override { owner->list.push_back(extra); }
  };
  pluginCalls.clear();
  auto adder = make<Adder>();
  adder->owner = plugins.get();
  adder->extra = make<RecordingPlugin>("extra");
  plugins->list = {adder};
  plugins->update();
  // Adder's update records nothing, so the single entry comes from the plugin it appended.
  EXPECT_EQ(pluginCalls, std::vector<std::string>{"update extra"});
}

TEST_F(PluginFrontEndTest, ByName) {
  auto list = runtime::getField(plugins, "list").asArray();
  ASSERT_EQ(list->size(), 3u);
  runtime::setField(plugins, "list", runtime::Dynamic(runtime::newArray()));
  EXPECT_TRUE(plugins->list.empty());
  auto plugin = make<RecordingPlugin>("p");
  plugins->add(plugin);
  // The class travels as a pointer to its ClassInfo inside a Dynamic, and the boolean result comes
  // back the same way.
  EXPECT_TRUE(runtime::callMethod(plugins, "removeType", {runtime::Dynamic(&RecordingPlugin::staticClass())}).asBool());
}

}  // namespace
