// Methods, statics and constructors registered from their C++ signatures,
// called by name with and without their defaults; list elements written by
// name.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "runtime/NativeFunction.h"
#include "runtime/Reflect.h"
#include "support/ByName.h"

using namespace runtime;
using bynametest::errorOf;

namespace {

class Gauge : public Object {
  VORN_CLASS()
 public:
  double level = 0;
  std::string label;
  std::vector<int32_t> marks{1, 2, 3};
  std::vector<std::vector<int32_t>> grid{{1, 2}, {3, 4}};
  std::vector<int32_t> readOnlyMarks{5, 6};
  Ref<DynArray> shared = newArray({1, 2});
  static inline std::vector<double> steps{0.5};

  void init(double start = 2, std::string name = "g") {
    level = start;
    label = std::move(name);
  }
  double raise(double by, double times = 3) { return level += by * times; }
  std::string describe(const std::string& prefix = "<", bool loud = false, int32_t repeat = 1) const {
    std::string out;
    for (int32_t i = 0; i < repeat; ++i) out += prefix + label;
    return loud ? out + "!" : out;
  }
  double fill(const Ref<Gauge>& other) { return level = other->level; }
  Ref<Gauge> partnerOr(Ref<Gauge> other = nullptr) { return other ? other : self<Gauge>(); }
  std::optional<double> limit(std::optional<double> max = std::nullopt) const {
    return max ? std::optional<double>(std::min(level, *max)) : std::nullopt;
  }
  int32_t count(const std::vector<int32_t>* only = nullptr) const { return only ? static_cast<int32_t>(only->size()) : -1; }
  double scaled(double by) const { return level * by; }
  std::string kind(int32_t) const { return "int"; }
  std::string kind(const std::string&) const { return "text"; }
  void onChange(Callback<void(double)> callback) { callback(level); }

  static int32_t twice(int32_t v, int32_t factor = 2) { return v * factor; }
  // Parameters the call changes.
  static int32_t dropFirst(std::vector<int32_t>& list) {
    list.erase(list.begin());
    return static_cast<int32_t>(list.size());
  }
  static uint32_t bumped(uint32_t& value, int32_t by = 1) { return value += by; }
  static void shorten(DynArray& list) { list.pop_back(); }
};

// A class whose init is overloaded: by name, none or all of the second's.
class Timerish : public Object {
  VORN_CLASS()
 public:
  double period = -1;
  int32_t loops = 0;
  void init() {}
  void init(double time, int32_t count = 1) {
    period = time;
    loops = count;
  }
};

const ClassInfo& Gauge::staticClass() {
  static const ClassInfo info("test.Gauge", &Object::staticClass(), [](ClassInfo& c) {
    ClassBuilder<Gauge>(c)
        .var("level", &Gauge::level)
        .var("marks", &Gauge::marks)
        .var("grid", &Gauge::grid)
        .accessors("readOnlyMarks", [](Gauge& g) { return g.readOnlyMarks; })
        .var("shared", &Gauge::shared)
        .staticVar("steps", &Gauge::steps)
        .method(VORN_METHOD(Gauge, raise))
        .method(VORN_METHOD(Gauge, describe))
        .method(VORN_METHOD(Gauge, fill), required(0))
        .method(VORN_METHOD(Gauge, partnerOr))
        .method(VORN_METHOD(Gauge, limit))
        .method(VORN_METHOD(Gauge, count))
        .method("scaledBy", &Gauge::scaled)
        .method("half", [](Gauge& g, double extra) { return g.level / 2 + extra; })
        .overloads("kind", VORN_OVERLOAD(Gauge, kind, std::string(int32_t) const),
                   VORN_OVERLOAD(Gauge, kind, std::string(const std::string&) const))
        .method(VORN_METHOD(Gauge, onChange))
        .method(VORN_METHOD(Gauge, twice))
        .method(VORN_METHOD(Gauge, dropFirst))
        .method(VORN_METHOD(Gauge, bumped))
        .method(VORN_METHOD(Gauge, shorten), required(0))
        .creatable(VORN_INIT(Gauge));
  });
  return info;
}

const ClassInfo& Timerish::staticClass() {
  static const ClassInfo info("test.Timerish", &Object::staticClass(), [](ClassInfo& c) {
    ClassBuilder<Timerish>(c).creatable(VORN_INIT_OVERLOAD(Timerish, void(double, int32_t)));
  });
  return info;
}

Dynamic call(const Ref<Gauge>& g, const char* name, DynArray args = {}) { return callMethod(g, name, args); }

}  // namespace

TEST(CallsByName, ArgumentsLeftOutTakeTheHeadersDefaults) {
  const struct {
    const char* method;
    DynArray args;
    Dynamic expected;
  } cases[] = {
      {"raise", {1.0}, 5.0},                  // times = 3
      {"raise", {1.0, 2.0}, 4.0},             // both given
      {"raise", {1.0, Dynamic()}, 5.0},       // a trailing null is left out
      {"raise", {1.0, 2.0, "extra"}, 4.0},    // more than the signature takes: ignored
      {"raise", {}, 2.0},                     // a missing argument without a default reads 0
      {"describe", {}, "<g"},                 // all three defaults
      {"describe", {">"}, ">g"},
      {"describe", {">", true}, ">g!"},
      {"describe", {">", false, 2}, ">g>g"},
      {"describe", {Dynamic(), true}, "g!"},  // a null before a given argument is null: ""
      {"limit", {}, Dynamic()},               // std::optional: none
      {"limit", {1.5}, 1.5},
      {"count", {}, -1},                      // const std::vector<int32_t>*: null is none
      {"count", {Dynamic(newArray({1, 2}))}, 2},
      {"scaledBy", {4.0}, 8.0},               // a member function pointer: every parameter required
      {"scaledBy", {}, 0.0},
      {"half", {1.0}, 2.0},                   // a lambda with typed parameters
      {"kind", {3}, "int"},                   // an overload set: the first that takes the arguments
      {"kind", {"a"}, "text"},
      {"twice", {4}, 8},                      // a static function, through an instance too
      {"twice", {4, 3}, 12},
  };
  for (const auto& c : cases) {
    Ref<Gauge> g = make<Gauge>();
    EXPECT_EQ(call(g, c.method, c.args), c.expected) << c.method << " " << newArray(c.args)->size();
  }
  EXPECT_EQ(Gauge::staticClass().callStatic("twice", {5}), Dynamic(10));

  // A function value passed for a callback parameter is called with its arguments.
  Ref<Gauge> g = make<Gauge>();
  double seen = -1;
  call(g, "onChange", {functionValue(Callback<void(double)>([&seen](double v) { seen = v; }))});
  EXPECT_EQ(seen, 2.0);
  // A list the call changes is the array given, changed; a value the call
  // changes is a copy, whose change the result hands back.
  const ClassInfo& cls = Gauge::staticClass();
  Dynamic list(newArray({1, 2, 3}));
  EXPECT_EQ(cls.callStatic("dropFirst", {list}), Dynamic(2));
  EXPECT_EQ(*list.asArray(), (DynArray{2, 3}));
  cls.callStatic("shorten", {list});
  EXPECT_EQ(*list.asArray(), DynArray{2});
  EXPECT_EQ(cls.callStatic("bumped", {5}), Dynamic(6));
  EXPECT_EQ(errorOf([&] { cls.callStatic("shorten", {}); }), "Null Object Reference");

  // A method read by name is a function bound to the object that takes the defaults too.
  EXPECT_EQ(getField(g, "raise").asFunction()->call({1.0}), Dynamic(5.0));
}

TEST(CallsByName, ArgumentsAreCheckedAsWritesByName) {
  Ref<Gauge> g = make<Gauge>();
  const struct {
    const char* method;
    DynArray args;
    const char* message;
  } refused[] = {
      {"raise", {"ten"}, "Invalid Cast"},
      {"describe", {3}, "Invalid Cast"},
      {"describe", {">", 1}, "Invalid Cast"},
      {"fill", {}, "Null Object Reference"},  // required: missing
      {"fill", {Dynamic()}, "Null Object Reference"},
      {"fill", {Dynamic(make<Record>())}, "Invalid Cast"},
      {"partnerOr", {"other"}, "Invalid Cast"},
      {"kind", {true}, "Invalid Cast"},  // no overload takes it
      {"onChange", {3}, "Invalid Cast"},
  };
  for (const auto& c : refused) EXPECT_EQ(errorOf([&] { call(g, c.method, c.args); }), c.message) << c.method;
  EXPECT_EQ(g->level, 2.0);

  Ref<Gauge> other = make<Gauge>(7.0);
  EXPECT_EQ(call(g, "fill", {Dynamic(other)}), Dynamic(7.0));
  EXPECT_EQ(call(g, "partnerOr"), Dynamic(g));  // a reference with a default may be left out
  EXPECT_EQ(call(g, "partnerOr", {Dynamic(other)}), Dynamic(other));
}

TEST(CallsByName, TheTableKnowsEachArgumentCount) {
  const struct {
    const char* member;
    int32_t required, params;
  } arities[] = {
      {"raise", 1, 2}, {"describe", 0, 3}, {"fill", 1, 1},     {"scaledBy", 1, 1},
      {"half", 1, 1},  {"kind", 1, 1},     {"twice", 1, 2},
  };
  for (const auto& a : arities) {
    const MemberInfo* m = Gauge::staticClass().find(a.member);
    ASSERT_TRUE(m) << a.member;
    EXPECT_EQ(m->arity.required, a.required) << a.member;
    EXPECT_EQ(m->arity.params, a.params) << a.member;
  }
  EXPECT_TRUE(Gauge::staticClass().find("twice")->isStatic);
  EXPECT_FALSE(Gauge::staticClass().find("level")->arity.known());
  EXPECT_EQ(Gauge::staticClass().constructorArity().required, 0);
  EXPECT_EQ(Gauge::staticClass().constructorArity().params, 2);
}

TEST(CallsByName, ConstructorsTakeTheirArgumentsWithTheHeadersDefaults) {
  const ClassInfo& gauge = Gauge::staticClass();
  auto made = [&](DynArray args) { return std::static_pointer_cast<Gauge>(gauge.createInstance(args)); };
  EXPECT_EQ(made({})->level, 2.0);
  EXPECT_EQ(made({5.0})->level, 5.0);
  EXPECT_EQ(made({5.0})->label, "g");
  EXPECT_EQ(made({5.0, "named"})->label, "named");
  EXPECT_EQ(std::static_pointer_cast<Gauge>(gauge.createInstance())->level, 2.0);
  EXPECT_EQ(errorOf([&] { made({1.0, "a", 3}); }), "test.Gauge takes at most 2 constructor arguments, not 3");
  EXPECT_EQ(errorOf([&] { made({"high"}); }), "Invalid Cast");

  const ClassInfo& timer = Timerish::staticClass();
  auto timed = [&](DynArray args) { return std::static_pointer_cast<Timerish>(timer.createInstance(args)); };
  EXPECT_EQ(std::static_pointer_cast<Timerish>(timer.createInstance())->period, -1.0);  // init()
  EXPECT_EQ(timed({0.5})->period, 0.5);
  EXPECT_EQ(timed({0.5})->loops, 1);
  EXPECT_EQ(timed({0.5, 4})->loops, 4);
}

TEST(CallsByName, AnElementWrittenIntoAListReadByNameReachesTheMember) {
  Ref<Gauge> g = make<Gauge>();
  Dynamic marks = getField(g, "marks");  // a copy of the std::vector
  setElement(marks, 1, 20);
  EXPECT_EQ(g->marks, (std::vector<int32_t>{1, 20, 3}));
  EXPECT_EQ(*marks.asArray(), (DynArray{1, 20, 3}));
  setElement(marks, 4, 50);  // past the end: grows, the gap null (0 in the member)
  EXPECT_EQ(g->marks, (std::vector<int32_t>{1, 20, 3, 0, 50}));

  // The element write starts from the member as it is now, not from the copy.
  Dynamic early = getField(g, "marks");
  g->marks[0] = 9;
  setElement(early, 2, 30);
  EXPECT_EQ(g->marks, (std::vector<int32_t>{9, 20, 30, 0, 50}));

  // Lists in lists, and static members.
  Dynamic row = (*getField(g, "grid").asArray())[1];
  setElement(row, 0, 33);
  EXPECT_EQ(g->grid, (std::vector<std::vector<int32_t>>{{1, 2}, {33, 4}}));
  setElement(Gauge::staticClass().getStatic("steps"), 0, 0.25);
  EXPECT_EQ(Gauge::steps, std::vector<double>{0.25});

  // A value the member does not take changes nothing.
  EXPECT_EQ(errorOf([&] { setElement(getField(g, "marks"), 0, "x"); }), "Invalid Cast");
  EXPECT_EQ(g->marks[0], 9);

  // A member that cannot be written refuses the write rather than lose it.
  Dynamic readOnly = getField(g, "readOnlyMarks");
  EXPECT_EQ(errorOf([&] { setElement(readOnly, 0, 7); }),
            "test.Gauge.readOnlyMarks cannot be written, and a list read from it by name is a copy: its element is "
            "not stored");
  EXPECT_EQ(*readOnly.asArray(), (DynArray{5, 6}));

  // A list the member holds itself is written in place, as is any other list.
  setElement(getField(g, "shared"), 0, 10);
  EXPECT_EQ(*g->shared, (DynArray{10, 2}));
  Dynamic loose(newArray({1}));
  setElement(loose, 0, 2);
  EXPECT_EQ(*loose.asArray(), DynArray{2});
  EXPECT_EQ(errorOf([] { setElement(Dynamic(), 0, 1); }), "Null Object Reference");
  EXPECT_EQ(errorOf([&] { setElement(loose, -1, 1); }), "Index -1 is out of range");
}
