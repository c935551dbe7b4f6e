/*
 * Exercises the console's helpers: reading booleans and lists from text, finding commands, calling
 * functions with a given argument list, following dotted paths through objects and listing a
 * class's instance fields. The fixture puts a recording log into VxG::log, so a test can check
 * both the result of refused input and the reason given for it. Small reflected classes supply
 * what the paths and the field listing walk over: plain fields, getters, a nested list and a chain
 * of three class descriptions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/VxG.h"
#include "vorn/system/debug/ConsoleUtil.h"
#include "vorn/system/debug/LogStyle.h"
#include "vorn/system/debug/VxDebuggerLayout.h"
#include "vorn/system/frontEnds/LogFrontEnd.h"

using runtime::Dynamic;
using runtime::DynArray;
using runtime::make;
using runtime::Ref;
using vorn::VxG;
using vorn::system::debug::ConsoleUtil;
using vorn::system::debug::LogStyle;

namespace {

// Keeps the messages and console lines that reach the log.
class KeepingLog : public vorn::system::frontEnds::LogFrontEnd {
 public:
  std::vector<std::string> messages;
  // The style is kept as the reference that was passed, so a test can check that it is the shared
  // CONSOLE object.
  std::vector<std::pair<std::string, Ref<LogStyle>>> lines;

  void error(const Dynamic& data) override { messages.push_back(data.toString()); }
  void advanced(const Dynamic& data, const Ref<LogStyle>& style, bool) override {
    lines.emplace_back(data.toString(), style);
  }
};

// A small tree of objects for the paths: a ship with members, each a crate.
class ConsoleCrate : public runtime::Object {
  VORN_CLASS()
 public:
  double x = 0;
  // The class has no constructor that takes a number, so the value in make<ConsoleCrate>(x)
  // arrives here.
  void init(double x_) { x = x_; }
};

class ConsoleShip : public runtime::Object {
  VORN_CLASS()
 public:
  Ref<DynArray> members = runtime::newArray();
  Ref<ConsoleShip> escort;
  double get_speed() const { return 4.5; }
};

// Paths find members by their registered names, so a field left out here could not be reached. The
// description is built once, on the first call.
const runtime::ClassInfo& ConsoleCrate::staticClass() {
  static const runtime::ClassInfo info("test.console.ConsoleCrate", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<ConsoleCrate>(c).var("x", &ConsoleCrate::x);
  });
  return info;
}

const runtime::ClassInfo& ConsoleShip::staticClass() {
  static const runtime::ClassInfo info("test.console.ConsoleShip", &Object::staticClass(), [](runtime::ClassInfo& c) {
    // speed and broken are getters without a field behind them. The second one throws, which lets
    // a test check that a failing getter is reported like a missing field.
    runtime::ClassBuilder<ConsoleShip>(c)
        .var("members", &ConsoleShip::members)
        .var("escort", &ConsoleShip::escort)
        .accessors("speed", &ConsoleShip::get_speed)
        .accessors("broken", [](ConsoleShip&) -> double { throw runtime::Error("the getter fails"); });
  });
  return info;
}

// Three generations for the instance fields: a root without a superclass.
int32_t rootCount = 0;
const runtime::ClassInfo& rootClass() {
  static const runtime::ClassInfo info("test.console.Root", nullptr, [](runtime::ClassInfo& c) {
    // The three descriptions have no C++ class of their own and borrow runtime::Object. The field
    // listing needs only their names and superclass links, so the getters and methods are bare
    // stubs.
    runtime::ClassBuilder<runtime::Object>(c)
        .staticVar("COUNT", &rootCount)  // static: never an instance field
        .accessors("a", [](runtime::Object&) { return 0; })
        .method("m", [](runtime::Object&, const runtime::CallArgs&) { return Dynamic(); });
  });
  return info;
}
const runtime::ClassInfo& midClass() {
  static const runtime::ClassInfo info("test.console.Mid", &rootClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<runtime::Object>(c)
        .accessors("b", [](runtime::Object&) { return 0; })
        .method("m", [](runtime::Object&, const runtime::CallArgs&) { return Dynamic(); });  // overridden
  });
  return info;
}
const runtime::ClassInfo& leafClass() {
  static const runtime::ClassInfo info("test.console.Leaf", &midClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<runtime::Object>(c).accessors("c", [](runtime::Object&) { return 0; });
  });
  return info;
}

// Makes a function that notes the arguments of each call that reaches its body. It holds a plain
// pointer to calls, so the vector must outlive it. An arity of -1 accepts any number of arguments.
Ref<runtime::Function> function(int32_t arity, std::vector<DynArray>* calls) {
  return make<runtime::Function>(
      [calls](const DynArray& args) {
        calls->push_back(args);
        return Dynamic();
      },
      arity);
}

class ConsoleUtilTest : public EngineTest {
 protected:
  Ref<KeepingLog> log;

  void SetUp() override {
    EngineTest::SetUp();
    // A new log for each test, so messages from an earlier one cannot upset the counts.
    log = make<KeepingLog>();
    VxG::log = log;
  }

  // Members 0 to 2 are crates with x of 1, 2 and 3. Member 3 is the list 10, 20, so
  // "members[3][1]" leads to 20.
  Ref<ConsoleShip> ship() {
    auto s = make<ConsoleShip>();
    for (double x : {1.0, 2.0, 3.0}) s->members->push_back(Dynamic(make<ConsoleCrate>(x)));
    s->members->push_back(Dynamic(runtime::newArray({10, 20})));
    return s;
  }
};

// Turns a missing list into the word "null", so that one table column can hold both refused and
// accepted input.
std::string text(const Ref<DynArray>& values) { return values ? Dynamic(values).toString() : "null"; }

TEST_F(ConsoleUtilTest, ParseBoolTakesOnlyTheExactWords) {
  EXPECT_EQ(ConsoleUtil::parseBool("true"), true);
  EXPECT_EQ(ConsoleUtil::parseBool("false"), false);
  // There is no trimming and no case folding: a near miss gives no value at all, which differs
  // from false.
  for (const char* other : {"True", " true", "", "1", "false "}) EXPECT_EQ(ConsoleUtil::parseBool(other), std::nullopt) << other;
}

TEST_F(ConsoleUtilTest, ParseArrayReadsBooleansNumbersQuotedTextsAndLists) {
  // An item without a value spoils the whole list, so "[1,,2]" gives null and not a shorter list.
  // Numbers are read as far as they go, which makes 12 of " 12abc ", and of x"a b"y only the part
  // between the quotes counts.
  struct Case {
    const char* in;
    const char* out;  // the list's text, or "null"
  } cases[] = {
      {"[1, true, [2,3]]", "[1,true,[2,3]]"},
      {"[ 12abc , -0.5,false]", "[12,-0.5,false]"},
      {"[\"ab\"]", "[ab]"},
      {"[x\"a b\"y]", "[a b]"},
      {"[[1],[2]]", "[[1],[2]]"},
      {"[]", "null"},  // its one empty item has no value
      {"[abc]", "null"},
      {"1,2", "null"},
      {"[1,,2]", "null"},
      {"[", "null"},
      {"", "null"},
      {"[[[1,2],3],4]", "null"},  // the first "]" clears the flag and the item [[1,2] does not parse
      {"[\"a, b\"]", "null"},     // the comma cuts the item; neither half has two quotes
  };
  for (const Case& c : cases) EXPECT_EQ(text(ConsoleUtil::parseArray(c.in)), c.out) << c.in;
  // The numbers are floating point, whole ones too.
  Ref<DynArray> one = ConsoleUtil::parseArray("[1]");
  ASSERT_NE(one, nullptr);
  EXPECT_EQ((*one)[0].kind(), Dynamic::Kind::Float);
}

TEST_F(ConsoleUtilTest, ParseArrayRefusesNestingBeyondItsBoundWithAMessage) {
  // A depth of 2 gives "[[1]]".
  auto nested = [](int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') + "1" + std::string(static_cast<std::size_t>(depth), ']');
  };
  // The bound is inclusive: 64 levels still parse and 65 do not.
  EXPECT_NE(ConsoleUtil::parseArray(nested(ConsoleUtil::MAX_ARRAY_DEPTH)), nullptr);
  EXPECT_TRUE(log->messages.empty());
  EXPECT_EQ(ConsoleUtil::parseArray(nested(ConsoleUtil::MAX_ARRAY_DEPTH + 1)), nullptr);
  EXPECT_EQ(ConsoleUtil::parseArray(nested(200000)), nullptr) << "deep input neither recurses nor crashes";
  // One message for each of the two refused inputs, and none for the accepted one.
  ASSERT_EQ(log->messages.size(), 2u);
  EXPECT_EQ(log->messages[0], "ConsoleUtil: lists nested deeper than 64 are refused");
}

TEST_F(ConsoleUtilTest, FindCommandGivesTheFirstRecordWithTheAlias) {
  auto command = [](std::vector<Dynamic> aliases) {
    auto record = make<runtime::Record>();
    record->set("aliases", Dynamic(runtime::newArray(std::move(aliases))));
    return Dynamic(record);
  };
  // noAliases stands first in the list, so the search has to get past a record that lacks the
  // field. help and other share "h", and the earlier one wins.
  Dynamic help = command({"help", "h"}), other = command({"h"}), noAliases = Dynamic(make<runtime::Record>());
  auto commands = runtime::newArray({noAliases, command({"x"}), help, other});
  EXPECT_EQ(ConsoleUtil::findCommand("h", commands), help);
  EXPECT_EQ(ConsoleUtil::findCommand("help", commands), help);
  EXPECT_TRUE(ConsoleUtil::findCommand("quit", commands).isNull());
  EXPECT_TRUE(ConsoleUtil::findCommand("h", nullptr).isNull());
}

TEST_F(ConsoleUtilTest, CallFunctionRetriesWithFewerArgumentsOnlyWhenThereWereTooMany) {
  std::vector<DynArray> calls;
  EXPECT_TRUE(ConsoleUtil::callFunction(function(1, &calls), runtime::newArray({7})));
  EXPECT_TRUE(ConsoleUtil::callFunction(function(1, &calls), runtime::newArray({7, 8, 9})));
  // Only two calls are noted for the two lines above, so the attempt with three arguments is
  // turned down before the function's body runs.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1], DynArray{7}) << "called again with the first one";
  // Too few arguments cannot be mended by dropping some, so the call just reports false.
  EXPECT_FALSE(ConsoleUtil::callFunction(function(2, &calls), runtime::newArray({7})));
  EXPECT_TRUE(ConsoleUtil::callFunction(function(-1, &calls), nullptr)) << "any count: called with none";
  EXPECT_FALSE(ConsoleUtil::callFunction(nullptr, nullptr));
  // The third entry comes from the function of any count; the call with too few arguments and the
  // null function added none.
  EXPECT_EQ(calls.size(), 3u);

  // The parameter is auto so that the error is thrown with its own type. Held as a runtime::Error,
  // an ArgumentError would lose the type that decides between returning false and passing the
  // error on.
  auto raising = [](auto error) {
    return make<runtime::Function>([error](const DynArray&) -> Dynamic { throw error; });
  };
  EXPECT_FALSE(ConsoleUtil::callFunction(raising(runtime::ArgumentError(2004, "Error #2004")), nullptr));
  EXPECT_THROW(ConsoleUtil::callFunction(raising(runtime::Error("its own")), nullptr), runtime::Error);
  try {
    // EXPECT_THROW checks the type alone, so the call is repeated here to look at the message.
    ConsoleUtil::callFunction(raising(runtime::Error("its own")), nullptr);
  } catch (const runtime::Error& e) {
    EXPECT_EQ(e.message(), "its own") << "passed on unchanged";
  }
}

TEST_F(ConsoleUtilTest, PathsResolveFieldsGettersAndIndicesAndRefuseWhatIsNotThere) {
  Ref<ConsoleShip> s = ship();
  s->escort = ship();
  (*s->escort->members)[0] = Dynamic(make<ConsoleCrate>(9));

  struct Case {
    const char* path;
    Dynamic object;  // the holder expected; null: the path is refused
    const char* variable;
  } cases[] = {
      {"x", Dynamic(s), "x"},
      {"members[1].x", (*s->members)[1], "x"},
      {"escort.members[0].x", (*s->escort->members)[0], "x"},
      {"members[3][1].y", Dynamic(20), "y"},  // only the first holder must be a valid object
      {"a.b[2]", Dynamic(), ""},
  };
  for (const Case& c : cases) {
    // All steps but the last are followed, and the last is handed back as a name: "members[1].x"
    // gives the second crate and "x". For "members[3][1].y" the holder is the number 20, although
    // it has no y.
    std::optional<ConsoleUtil::PathResult> r = ConsoleUtil::resolveObjectAndVariable(c.path, Dynamic(s));
    if (c.object.isNull()) {
      EXPECT_FALSE(r) << c.path;
      continue;
    }
    ASSERT_TRUE(r) << c.path;
    EXPECT_EQ(r->object, c.object) << c.path;
    EXPECT_EQ(r->variableName, c.variable) << c.path;
  }
  EXPECT_EQ(ConsoleUtil::resolveProperty(Dynamic(s), "speed").asFloat(), 4.5) << "through its getter";
  // Indices in one step apply from left to right: member 3 is the list, and its entry 1 is 20.
  EXPECT_EQ(ConsoleUtil::resolveProperty(Dynamic(s), "members[3][1]").asInt(), 20);
  EXPECT_TRUE(ConsoleUtil::resolveProperty(Dynamic(s), "members[-1]").isNull());
  // The unknown field "a" and the index -1 both ended in null without a message, unlike an index
  // past the end of the list.
  EXPECT_TRUE(log->messages.empty()) << log->messages.front();

  // The last step is not resolved; one step is the whole path, whatever the object.
  std::optional<ConsoleUtil::PathResult> last = ConsoleUtil::resolveObjectAndVariable("escort.members[7]", Dynamic(s));
  ASSERT_TRUE(last);
  EXPECT_EQ(last->variableName, "members[7]");
  std::optional<ConsoleUtil::PathResult> alone = ConsoleUtil::resolveObjectAndVariable("x", Dynamic());
  ASSERT_TRUE(alone);
  EXPECT_TRUE(alone->object.isNull());
}

TEST_F(ConsoleUtilTest, EveryRefusedStepSaysWhy) {
  Ref<ConsoleShip> s = ship();
  // An index too large for int32_t is held at 2147483647 and then reported like any other index
  // past the end. A step whose brackets hold no number, or are not closed, is blamed on the field
  // before them.
  struct Case {
    Dynamic object;
    const char* step;
    const char* message;
  } cases[] = {
      {Dynamic(s), "members[5]", "'Array' does not have index '5' or is not an Array"},
      {Dynamic(s), "members[x]", "'ConsoleShip' does not have a field 'members'"},
      {Dynamic(s), "members[1", "'ConsoleShip' does not have a field 'members'"},
      {Dynamic(s), "speed[0]", "'null' does not have index '0' or is not an Array"},
      {Dynamic(s), "broken", "'ConsoleShip' does not have a field 'broken'"},
      {Dynamic(s), "members[99999999999999999999]", "'Array' does not have index '2147483647' or is not an Array"},
  };
  for (const Case& c : cases) {
    // Each case expects exactly one message, so those of the case before must go first.
    log->messages.clear();
    EXPECT_TRUE(ConsoleUtil::resolveProperty(c.object, c.step).isNull()) << c.step;
    ASSERT_EQ(log->messages.size(), 1u) << c.step;
    EXPECT_EQ(log->messages[0], c.message);
  }
  log->messages.clear();
  // The starting object is checked only when a step has to be followed, hence the two-step path;
  // the single step "x" was accepted above even on null. A number has no class name to print,
  // while an enumeration value is refused under its own.
  EXPECT_FALSE(ConsoleUtil::resolveObjectAndVariable("a.x", Dynamic(5)));
  EXPECT_FALSE(ConsoleUtil::resolveObjectAndVariable("a.x", Dynamic(vorn::system::debug::VxDebuggerLayout::BIG)));
  EXPECT_EQ(log->messages,
            (std::vector<std::string>{"'null' is not a valid Object", "'VxDebuggerLayout' is not a valid Object"}));
}

TEST_F(ConsoleUtilTest, PathsFromAMapStartAtTheNamedObject) {
  Ref<ConsoleShip> s = ship();
  auto objects = make<runtime::Record>();
  objects->set("ship", Dynamic(s));
  // The first step is looked up in the map, and the rest is followed from the object found there,
  // as in the other resolver.
  std::optional<ConsoleUtil::PathResult> x = ConsoleUtil::resolveObjectAndVariableFromMap("ship.members[2].x", objects);
  ASSERT_TRUE(x);
  EXPECT_EQ(x->object, (*s->members)[2]);
  EXPECT_EQ(x->variableName, "x");
  // With nothing after the name, the named object itself is the result and the variable name is
  // empty.
  std::optional<ConsoleUtil::PathResult> whole = ConsoleUtil::resolveObjectAndVariableFromMap("ship", objects);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->object, Dynamic(s));
  EXPECT_EQ(whole->variableName, "");
  std::optional<ConsoleUtil::PathResult> unknown = ConsoleUtil::resolveObjectAndVariableFromMap("boat.x", objects);
  ASSERT_TRUE(unknown) << "one step left: the missing object is handed on";
  EXPECT_TRUE(unknown->object.isNull());
  // Here x would have to be followed on the missing boat, so the path is refused; in "boat.x" it
  // was only handed back.
  EXPECT_FALSE(ConsoleUtil::resolveObjectAndVariableFromMap("boat.x.y", objects));

  // By name the result is a record of the object and the variable's name.
  Dynamic record =
      ConsoleUtil::staticClass().callStatic("resolveObjectAndVariableFromMap", {Dynamic("ship.escort"), Dynamic(objects)});
  ASSERT_NE(record.asRecord(), nullptr);
  // The ship has no escort, which does no harm: the last step is named and not read.
  EXPECT_EQ(record.asRecord()->get("object"), Dynamic(s));
  EXPECT_EQ(record.asRecord()->get("variableName").asString(), "escort");
}

TEST_F(ConsoleUtilTest, InstanceFieldsLeaveOutThoseOfTheFarSuperclasses) {
  using Names = std::vector<std::string>;
  // The second argument says how many superclass levels count besides the class itself. It is 0
  // when left out, so only Leaf's own field remains.
  EXPECT_EQ(ConsoleUtil::getInstanceFieldsAdvanced(&leafClass()), Names{"c"});
  // One level up brings in Mid's b. Its m stays out, because Root, which is still left out, has
  // that name too.
  EXPECT_EQ(ConsoleUtil::getInstanceFieldsAdvanced(&leafClass(), 1), (Names{"b", "c"}));
  // Superclass fields come first, and m is listed once although two classes register it.
  EXPECT_EQ(ConsoleUtil::getInstanceFieldsAdvanced(&leafClass(), 2), (Names{"a", "m", "b", "c"}));
  EXPECT_EQ(ConsoleUtil::getInstanceFieldsAdvanced(&leafClass(), 5), (Names{"a", "m", "b", "c"}));
  // A negative number leaves nothing out, just like one that reaches beyond the root.
  EXPECT_EQ(ConsoleUtil::getInstanceFieldsAdvanced(&leafClass(), -1), (Names{"a", "m", "b", "c"}));
  EXPECT_EQ(ConsoleUtil::getInstanceFieldsAdvanced(&midClass()), Names{"b"}) << "an overridden method is the root's";
  // Without a superclass there is nothing to leave out, whatever the number. The static COUNT is
  // missing from each list.
  for (int32_t n : {-1, 0, 1, 3}) EXPECT_EQ(ConsoleUtil::getInstanceFieldsAdvanced(&rootClass(), n), (Names{"a", "m"}));
}

TEST_F(ConsoleUtilTest, ConsoleLinesGoToTheLogInTheConsoleStyle) {
  ConsoleUtil::log("hello");
  ConsoleUtil::staticClass().callStatic("log", {Dynamic(3)});
  ASSERT_EQ(log->lines.size(), 2u);
  EXPECT_EQ(log->lines[0].first, "[hello]");
  EXPECT_EQ(log->lines[0].second, LogStyle::CONSOLE);
  EXPECT_EQ(log->lines[1].first, "[3]");
  // log took the number 3 above, but parseBool gives null for a value that is not a text and does
  // not convert it.
  EXPECT_TRUE(ConsoleUtil::staticClass().callStatic("parseBool", {Dynamic(1)}).isNull()) << "not a text";
  EXPECT_EQ(ConsoleUtil::staticClass().callStatic("parseArray", {Dynamic("[2]")}).toString(), "[2]");
}

}  // namespace
