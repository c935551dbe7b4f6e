/*
 * Checks that the input front end keeps one manager per simple class name and passes each engine
 * event to its managers in the order they were added. Recorder subclasses append their name and
 * the event to one shared list, so a single comparison shows both who was called and in what
 * order. A second test drives adding and the list through reflection.
 */
#include "vorn/system/frontEnds/InputFrontEnd.h"

#include <string>
#include <vector>

#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/input/keyboard/VxKeyboard.h"

using runtime::make;
using runtime::Ref;
using vorn::system::frontEnds::InputFrontEnd;

namespace {

// Shared by all recorders and never reset by them, so a test that compares it must clear it first.
std::vector<std::string> managerCalls;

// Records each manager call under the manager's name.
class Recorder : public runtime::Object, public vorn::input::IVxInputManager {
  // Gives the class its own staticClass, which is defined below. The front end's duplicate check
  // depends on class names, so each recorder type needs its own entry.
  VORN_CLASS()
 public:
  std::string name;
  void init(std::string n) { name = std::move(n); }
  void reset() override { managerCalls.push_back(name + ".reset"); }
  void update() override { managerCalls.push_back(name + ".update"); }
  void onFocus() override { managerCalls.push_back(name + ".onFocus"); }
  void onFocusLost() override { managerCalls.push_back(name + ".onFocusLost"); }
  void destroy() override { managerCalls.push_back(name + ".destroy"); }
};
// Same simple name as Recorder, in another package.
class OtherRecorder : public Recorder {
  VORN_CLASS()
};
class Pad : public Recorder {
  VORN_CLASS()
};

const runtime::ClassInfo& Recorder::staticClass() {
  // A function-local static is built once, on first use, so the parent's info exists whenever a
  // child links to it.
  static const runtime::ClassInfo info("test.input.Recorder", &Object::staticClass());
  return info;
}
const runtime::ClassInfo& OtherRecorder::staticClass() {
  // The package ends in "::" here and in "." for Recorder. Both must reduce to the simple name
  // "Recorder" for the two classes to collide.
  static const runtime::ClassInfo info("test.other::Recorder", &Recorder::staticClass());
  return info;
}
const runtime::ClassInfo& Pad::staticClass() {
  static const runtime::ClassInfo info("test.input.Pad", &Recorder::staticClass());
  return info;
}

using InputFrontEndTest = EngineTest;

TEST_F(InputFrontEndTest, AddKeepsOneManagerPerSimpleClassName) {
  managerCalls.clear();
  auto inputs = make<InputFrontEnd>();
  auto keys = make<Recorder>("keys");
  auto pads = make<Pad>("pads");
  EXPECT_EQ(inputs->add(keys), keys);
  EXPECT_EQ(inputs->add(pads), pads);
  auto twin = make<OtherRecorder>("twin");
  // The return value does not reveal a rejected duplicate: the caller gets its own manager back
  // although no event will reach it.
  EXPECT_EQ(inputs->add(twin), twin);  // returned, but not listed
  ASSERT_EQ(inputs->list.size(), 2u);
  EXPECT_EQ(inputs->list[0], keys);

  inputs->reset();
  inputs->update();
  inputs->onFocusLost();
  inputs->onFocus();
  inputs->destroy();
  // Each event visits the whole list before the next one starts, keys before pads. No entry starts
  // with "twin", which confirms that the rejected manager is not driven.
  EXPECT_EQ(managerCalls, (std::vector<std::string>{"keys.reset", "pads.reset", "keys.update", "pads.update",
                                             "keys.onFocusLost", "pads.onFocusLost", "keys.onFocus", "pads.onFocus",
                                             "keys.destroy", "pads.destroy"}));
  EXPECT_EQ(inputs->list.size(), 2u);  // destroy keeps the list
}

TEST_F(InputFrontEndTest, ByName) {
  auto inputs = make<InputFrontEnd>();
  auto keyboard = make<vorn::input::keyboard::VxKeyboard>();
  // Reflection exposes a separate add for this manager type, with the package and class joined by
  // underscores.
  EXPECT_EQ(runtime::callMethod(inputs, "add_vorn_input_keyboard_VxKeyboard", {runtime::Dynamic(keyboard)})
                .as<vorn::input::keyboard::VxKeyboard>(),
            keyboard);
  auto list = runtime::getField(inputs, "list").asArray();
  ASSERT_EQ(list->size(), 1u);
  EXPECT_EQ((*list)[0].as<vorn::input::keyboard::VxKeyboard>(), keyboard);
  // Writing the field by name replaces the C++ vector itself, so an empty array drops the manager
  // added above.
  runtime::setField(inputs, "list", runtime::Dynamic(runtime::newArray()));
  EXPECT_TRUE(inputs->list.empty());
}

}  // namespace
