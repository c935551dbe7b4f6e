/*
 * Exercises access by name: fields, properties, methods, statics and creation, all looked up
 * through a ClassInfo that ClassBuilder fills for each class. Two small classes serve as subjects,
 * a base with members of many kinds and a subclass that adds none, so whatever works on the
 * subclass by name is inherited. Widget::count is static and outlives each test, so tests that
 * read it assign it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "runtime/Reflect.h"

using namespace runtime;

namespace {

class Widget : public Object {
  VORN_CLASS()
 public:
  double x = 0;
  // Counts runs of set_x, which lets the tests tell a plain store from a write through the setter.
  int32_t setterCalls = 0;
  std::string label = "w";
  bool on = false;
  Ref<Widget> partner;
  std::vector<double> weights;
  static inline int32_t count = 0;

  // These defaults serve direct make calls; creation by name passes both arguments explicitly and
  // repeats the defaults in its own creatable lambda, so keep the two in step.
  void init(double atX = 0, std::string text = "w") {
    x = atX;
    label = std::move(text);
  }
  double set_x(double v) {
    ++setterCalls;
    return x = v;
  }
  double get_twice() const { return 2 * x; }
  double scaled(double by) const { return x * by; }
};

class Gadget : public Widget {
  VORN_CLASS()
};

// The function-local static gives the class one ClassInfo, built on first call. Naming the parent
// through its own staticClass() makes sure the parent's info exists first.
const ClassInfo& Widget::staticClass() {
  static const ClassInfo info("test.Widget", &Object::staticClass(), [](ClassInfo& c) {
    ClassBuilder<Widget>(c)
        .prop("x", &Widget::x, &Widget::set_x)
        .var("label", &Widget::label)
        .var("on", &Widget::on)
        .var("partner", &Widget::partner)
        .var("weights", &Widget::weights)
        .accessors("twice", &Widget::get_twice)
        .method("scaled", [](Widget& w, const CallArgs& a) { return Dynamic(w.scaled(a.num(0, 1))); })
        .staticVar("count", &Widget::count)
        .staticMethod("make", [](const CallArgs&) { return Dynamic(make<Widget>()); })
        .creatable(2, [](const CallArgs& a) { return make<Widget>(a.num(0), a.str(1, "w")); });
  });
  return info;
}

const ClassInfo& Gadget::staticClass() {
  static const ClassInfo info("test.sub.Gadget", &Widget::staticClass(), [](ClassInfo& c) {
    // With no argument count or factory given, the class can be created by name only without
    // constructor arguments.
    ClassBuilder<Gadget>(c).creatable();
  });
  return info;
}

}  // namespace

// setField stores straight into x and leaves the counter at 0, while setProperty goes through
// set_x and raises it to 1. A name with a getter alone can be read but not written, and an unknown
// name reads as null instead of throwing.
TEST(Reflect, PlainWritesStoreAndPropertyWritesUseTheSetter) {
  Ref<Widget> w = make<Widget>();
  setField(w, "x", 3.0);
  EXPECT_EQ(w->x, 3.0);
  EXPECT_EQ(w->setterCalls, 0);
  setProperty(w, "x", 4);
  EXPECT_EQ(w->x, 4.0);
  EXPECT_EQ(w->setterCalls, 1);
  EXPECT_EQ(getField(w, "twice").asFloat(), 8.0);
  EXPECT_THROW(setField(w, "twice", 1.0), Error);  // read only
  setProperty(w, "label", "renamed");
  EXPECT_EQ(w->label, "renamed");
  EXPECT_TRUE(getField(w, "nothing").isNull());
  EXPECT_FALSE(hasField(w, "nothing"));
}

TEST(Reflect, MethodsStaticsAndInheritedMembers) {
  // Held as a plain Object, so the calls below can reach x and scaled only by name, through the
  // parent's table.
  Ref<Object> g = Gadget::staticClass().createInstance();
  setField(g, "x", 2.0);
  EXPECT_EQ(callMethod(g, "scaled", {3.0}).asFloat(), 6.0);
  // The lambda registered for scaled reads its factor with default 1, so 2 * 1 gives 2.
  EXPECT_EQ(callMethod(g, "scaled").asFloat(), 2.0);  // missing argument takes its default
  // A method read by name is a function value bound to the object.
  auto fn = getField(g, "scaled").asFunction();
  // Stops the test here if no function came back, since the next line dereferences it.
  ASSERT_TRUE(fn);
  EXPECT_EQ(fn->call({5.0}).asFloat(), 10.0);
  EXPECT_THROW(callMethod(g, "missing"), Error);

  // The static is changed from C++ and read by name, then the reverse, to show that both sides use
  // the same variable and not a copy.
  Widget::count = 4;
  EXPECT_EQ(Widget::staticClass().getStatic("count").asInt(), 4);
  Widget::staticClass().setStatic("count", 9);
  EXPECT_EQ(Widget::count, 9);
  EXPECT_TRUE(Widget::staticClass().callStatic("make").as<Widget>());

  // Addresses are compared, not names: the lookup has to return the very object staticClass()
  // holds.
  EXPECT_EQ(findClass("test.sub.Gadget"), &Gadget::staticClass());
  auto classes = registeredClasses();
  EXPECT_TRUE(std::is_sorted(classes.begin(), classes.end(),
                             [](const ClassInfo* a, const ClassInfo* b) { return a->name() < b->name(); }));
  // Searched for instead of expected at a fixed position, because other classes may be registered
  // too.
  EXPECT_NE(std::find(classes.begin(), classes.end(), &Gadget::staticClass()), classes.end());
  ASSERT_TRUE(Gadget::staticClass().cppType());
  EXPECT_EQ(*Gadget::staticClass().cppType(), typeid(Gadget));
  EXPECT_EQ(Gadget::staticClass().shortName(), "Gadget");
  EXPECT_TRUE(Gadget::staticClass().isA(Widget::staticClass()));
  EXPECT_FALSE(Widget::staticClass().isA(Gadget::staticClass()));
  EXPECT_EQ(g->toString(), "test.sub.Gadget");
}

TEST(Reflect, ConstructorArgumentsByName) {
  const ClassInfo& widget = Widget::staticClass();
  Ref<Widget> w = std::static_pointer_cast<Widget>(widget.createInstance({2.5, "named"}));
  EXPECT_EQ(w->x, 2.5);
  EXPECT_EQ(w->label, "named");
  w = std::static_pointer_cast<Widget>(widget.createInstance({4.0}));
  EXPECT_EQ(w->label, "w");  // a missing argument takes its default
  // An explicit empty array counts as no arguments, so x takes its default 0.
  EXPECT_EQ(std::static_pointer_cast<Widget>(widget.createInstance(DynArray{}))->x, 0);

  // Never dropped: a class without a constructor by name, or too many arguments, is an error.
  const struct {
    const ClassInfo& cls;
    DynArray args;
    const char* message;
  } refused[] = {
      {Gadget::staticClass(), {1.0}, "test.sub.Gadget cannot be made with constructor arguments"},
      {widget, {1.0, "a", true}, "test.Widget takes at most 2 constructor arguments, not 3"},
  };
  for (const auto& c : refused) {
    try {
      c.cls.createInstance(c.args);
      ADD_FAILURE() << c.message;
    } catch (const Error& e) {
      // The whole message is compared, so the class name, the limit and the count given are all
      // part of the contract.
      EXPECT_EQ(e.message(), c.message);
    }
  }
  // The refusal above depends on arguments being present; an empty list still creates the object.
  EXPECT_TRUE(Gadget::staticClass().createInstance(DynArray{}));
}

// A value of the wrong kind stored 0 or null, and the next use of a reference
// dereferenced it. Now every write by name refuses it and changes nothing.
TEST(Reflect, AWriteOfTheWrongKindIsAnInvalidCastAndChangesNothing) {
  // Each field gets a value different from its default where the check needs it, so that a refused
  // write which reset the field to 0, null or empty would show.
  Ref<Widget> w = make<Widget>();
  Ref<Widget> other = make<Widget>();
  Widget::count = 9;
  w->x = 1.5;
  w->partner = other;
  w->weights = {1, 2};
  const struct {
    const char* field;
    Dynamic value;
  } refused[] = {
      {"x", "ten"},
      {"x", true},
      {"x", Dynamic(newArray({1}))},
      {"label", 3},
      {"on", 1},
      {"partner", 3},
      {"partner", "big"},
      {"partner", Dynamic(make<Record>())},  // an object of another class
      {"weights", "1,2"},
      {"weights", Dynamic(newArray({1, "two"}))},
      {"count", "many"},
  };
  for (const auto& c : refused) {
    // Both ways of writing are tried on each row, since setField and setProperty must refuse
    // alike.
    for (bool asProperty : {false, true}) {
      try {
        asProperty ? setProperty(w, c.field, c.value) : setField(w, c.field, c.value);
        ADD_FAILURE() << c.field << " = " << c.value.toString() << " was stored";
      } catch (const Error& e) {
        EXPECT_EQ(e.message(), "Invalid Cast") << c.field;
      }
    }
    // Checked after every row, as later rows rely on the same starting values. A setter count of 0
    // shows that the value is converted before set_x is called. For the array {1, "two"} the first
    // element would fit, so the list may be replaced only once all elements have converted.
    EXPECT_EQ(w->x, 1.5);
    EXPECT_EQ(w->setterCalls, 0);
    EXPECT_EQ(w->label, "w");
    EXPECT_FALSE(w->on);
    EXPECT_EQ(w->partner, other);
    EXPECT_EQ(w->weights, (std::vector<double>{1, 2}));
    // The static was addressed through an instance here, and must be just as untouched.
    EXPECT_EQ(Widget::count, 9);
  }
  // Numbers of either kind fit numbers; null is null, or 0, false and "".
  setField(w, "x", 2);
  EXPECT_EQ(w->x, 2.0);
  setField(w, "weights", Dynamic(newArray({3, 4.5})));
  EXPECT_EQ(w->weights, (std::vector<double>{3, 4.5}));
  // The reference keeps the object's real class, which the cast on the next line confirms.
  setField(w, "partner", Dynamic(make<Gadget>()));  // a subclass fits
  EXPECT_TRUE(std::dynamic_pointer_cast<Gadget>(w->partner));
  for (const char* field : {"x", "label", "on", "partner", "weights"}) setField(w, field, Dynamic());
  EXPECT_EQ(w->x, 0.0);
  EXPECT_EQ(w->label, "");
  EXPECT_FALSE(w->partner);
  EXPECT_TRUE(w->weights.empty());
}
