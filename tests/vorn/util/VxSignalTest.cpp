/*
 * Exercises signals and their listener lists. Most listeners append a letter to a shared log, so
 * one string shows who ran, in what order and how often. Dispatch walks the live handler list, and
 * listeners may add or remove entries while it runs, so much of the file checks that nobody is
 * skipped, called twice or released too early. Weak pointers show when the signal lets go of an
 * object it kept alive. The last two tests repeat the work through class and member names, as
 * untyped callers do.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/util/vxsignal/VxTypedSignal.h"

using runtime::Callback;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using vorn::util::vxsignal::VxSignal0;
using vorn::util::vxsignal::VxSignal1;
using vorn::util::vxsignal::VxSignal2;
using vorn::util::vxsignal::VxTypedSignal;

namespace {

using Listener = Callback<void()>;

// A listener object whose bound method writes its name to a shared log.
class Probe : public runtime::Object {
 public:
  // Takes the arguments given to make<Probe>. The log is borrowed, so it must outlive any call of
  // hit.
  void init(std::string* log, char name) {
    log_ = log;
    name_ = name;
  }
  void hit() { *log_ += name_; }

 private:
  std::string* log_ = nullptr;
  char name_ = '?';
};

class VxSignalTest : public EngineTest {
 protected:
  Ref<Probe> probe(char name) { return make<Probe>(&log, name); }
  // Builds a new callback on each call. Two of them over the same probe compare as the same
  // listener, which the tests for duplicates and removal rely on.
  static Listener hitOf(const Ref<Probe>& p) { return Listener::bind(p, &Probe::hit); }
  // Keep the result in a variable when a test has to name the same listener again; copies of it
  // count as one listener.
  Listener logs(char name) {
    return [this, name] { log += name; };
  }

  Ref<VxSignal0> signal = make<VxSignal0>();
  std::string log;
};

TEST_F(VxSignalTest, RegisteringAListenerTwiceKeepsOneRegistration) {
  auto a = probe('A');
  Listener b = logs('B');
  signal->add(hitOf(a));
  signal->add(b);
  signal->add(hitOf(a));  // bound afresh: the same listener
  signal->add(b);
  signal->dispatch();
  EXPECT_EQ(log, "AB");
  // Four calls to add leave two handlers, in the order of the first registration.
  EXPECT_EQ(signal->_handlers->size(), 2u);
}

TEST_F(VxSignalTest, OneShotListenerRunsOnFirstDispatchOnly) {
  Listener a = logs('A');
  signal->addOnce(a);
  signal->add(logs('B'));
  signal->add(logs('C'));
  signal->dispatch();
  EXPECT_FALSE(signal->has(a));
  signal->dispatch();
  // The first dispatch gives ABC and the second BC: the one-shot entry leaves the list without
  // costing B its turn.
  EXPECT_EQ(log, "ABCBC");
}

TEST_F(VxSignalTest, RemovalDuringDispatchPassesOverNoStillRegisteredListener) {
  // Listeners A to D; B removes the listeners named in `removes` while it runs.
  struct Case {
    const char* removes;
    const char* expected;
  };
  const Case cases[] = {
      {"B", "ABCD"},   // itself
      {"A", "ABCD"},   // an earlier one
      {"AB", "ABCD"},  // an earlier one and itself
      {"C", "ABD"},    // a later one, before its turn
  };
  // Removing A while B runs moves B to index 0 and C to index 1. A walk that simply went on to
  // index 2 would miss C and log ABD, so dispatch has to allow for entries removed at or before
  // its position.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.removes);
    auto s = make<VxSignal0>();
    VxSignal0* raw = s.get();  // a listener holding its signal would keep it forever
    log.clear();
    Listener listeners[4];
    for (int i = 0; i < 4; ++i) {
      char name = static_cast<char>('A' + i);
      // B's callback refers to the array itself, not a copy, because C and D are filled in only
      // after it has been created.
      if (name == 'B')
        listeners[i] = [this, raw, &listeners, removes = std::string(c.removes)] {
          // Maps a letter to its index: 'C' - 'A' is 2.
          for (char r : removes) raw->remove(listeners[r - 'A']);
          log += 'B';
        };
      else
        listeners[i] = logs(name);
      s->add(listeners[i]);
    }
    s->dispatch();
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(s->_handlers->size(), 4u - std::string(c.removes).size());
  }
}

TEST_F(VxSignalTest, ListenerThatRemovesItselfKeepsItsStateForTheRestOfTheCall) {
  // A small callable, held inside the handler's own storage.
  struct Context {
    Ref<VxSignal0> signal;
    Listener self;
    int after = 0;
  } context{signal, nullptr, 0};
  // The callback captures just this pointer, which keeps it small enough to sit in the handler's
  // own storage.
  Context* ctx = &context;
  context.self = [ctx] {
    // Removing itself destroys the handler that holds this callback, yet the next line still reads
    // the captured ctx. The signal therefore has to keep the callable alive until the call
    // returns.
    ctx->signal->remove(ctx->self);
    ctx->after++;
  };
  signal->add(context.self);
  signal->dispatch();
  signal->dispatch();
  // One increment shows both that the code after the removal ran and that the second dispatch no
  // longer called it.
  EXPECT_EQ(context.after, 1);
  EXPECT_FALSE(signal->has(context.self));
}

TEST_F(VxSignalTest, MethodBoundAfreshRemovesTheEarlierRegistrationAndReleasesItsObject) {
  auto a = probe('A');
  std::weak_ptr<Probe> watch = a;
  // The false asks for a lasting registration rather than a one-shot one.
  auto handler = signal->registerListener(hitOf(a), false);
  a.reset();
  EXPECT_FALSE(watch.expired()) << "the signal keeps a bound listener's object alive";

  // The callback built here is a temporary, so the reference from lock() ends with this statement.
  // The probe can then expire only if the signal has let go as well; the handler variable is still
  // held, so its listener must have been cleared.
  signal->remove(Listener::bind(watch.lock(), &Probe::hit));
  EXPECT_TRUE(watch.expired());
  EXPECT_TRUE(signal->_handlers->empty());
  EXPECT_FALSE(handler->listener) << "a removed handler is destroyed";
  signal->dispatch();
  EXPECT_EQ(log, "");
}

TEST_F(VxSignalTest, MixingAddAndAddOnceRaisesAndLeavesTheRegistration) {
  const std::string message =
      "You cannot addOnce() then add() the same listener without removing the relationship first.";
  Listener a = logs('A');
  Listener b = logs('B');
  signal->add(a);
  signal->addOnce(b);
  // FAIL returns from the test rather than throwing, so the catch below does not hide a missing
  // error.
  try {
    signal->addOnce(a);
    FAIL() << "addOnce after add must raise";
  } catch (const runtime::Error& e) {
    EXPECT_EQ(e.message(), message);
  }
  try {
    signal->add(b);
    FAIL() << "add after addOnce must raise";
  } catch (const runtime::Error& e) {
    // The text is the same whichever of the two calls came first.
    EXPECT_EQ(e.message(), message);
  }
  signal->dispatch();
  signal->dispatch();
  // The first dispatch logs A and B, the second A alone, so the refused calls changed neither
  // registration.
  EXPECT_EQ(log, "ABA") << "a stays registered, b stays one-shot";
}

TEST_F(VxSignalTest, RemoveAllInAListenerEndsTheDispatchAndKeepsTheSignalUsable) {
  signal->add(logs('A'));
  signal->add([this] {
    log += 'B';
    signal->removeAll();
  });
  signal->add(logs('C'));
  signal->dispatch();
  // C was still waiting when B emptied the list, so it does not run.
  EXPECT_EQ(log, "AB");
  // removeAll leaves an empty list in place, unlike destroy, so new listeners can still be added.
  ASSERT_NE(signal->_handlers, nullptr);
  EXPECT_TRUE(signal->_handlers->empty());

  signal->add(logs('D'));
  signal->dispatch();
  EXPECT_EQ(log, "ABD");
}

TEST_F(VxSignalTest, ListenerAddedDuringADispatchRunsInThatDispatch) {
  Listener b = logs('B');
  signal->add([this, b] {
    log += 'A';
    // The list grows during the walk and dispatch reaches the new entry. On the second dispatch b
    // is already registered, so adding it again changes nothing and the log gains one more AB.
    signal->add(b);
  });
  signal->dispatch();
  EXPECT_EQ(log, "AB");
  signal->dispatch();
  EXPECT_EQ(log, "ABAB");
}

TEST_F(VxSignalTest, NullListenersAreIgnored) {
  signal->add(nullptr);
  signal->addOnce(nullptr);
  signal->remove(nullptr);
  EXPECT_FALSE(signal->has(nullptr));
  EXPECT_TRUE(signal->_handlers->empty());
}

TEST_F(VxSignalTest, DestroyEmptiesAndDropsTheList) {
  auto a = probe('A');
  std::weak_ptr<Probe> watch = a;
  signal->add(hitOf(a));
  a.reset();
  signal->destroy();
  // destroy drops the list itself, and with it the last reference to the probe.
  EXPECT_EQ(signal->_handlers, nullptr);
  EXPECT_TRUE(watch.expired());
}

TEST_F(VxSignalTest, TwoArgumentSignalPassesItsArgumentsToEveryListener) {
  auto resized = make<VxSignal2<int32_t, int32_t>>();
  std::vector<std::pair<int32_t, int32_t>> seen;
  resized->add([&seen](int32_t w, int32_t h) { seen.emplace_back(w, h); });
  resized->addOnce([&seen](int32_t w, int32_t h) { seen.emplace_back(-w, -h); });
  resized->dispatch(640, 480);
  // The dispatch field and the dispatch2 method reach the same listeners. The one-shot entry,
  // which logs negated values, appears for the first pair only.
  resized->dispatch2(320, 240);
  EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int32_t>>{{640, 480}, {-640, -480}, {320, 240}}));
}

TEST_F(VxSignalTest, DispatchFieldDoesNotKeepItsSignalAlive) {
  std::weak_ptr<VxSignal0> watch = signal;
  // Copies the field out of the signal. If the copy held a strong reference, the reset below would
  // not free the signal.
  Listener dispatch = signal->dispatch;
  signal.reset();
  EXPECT_TRUE(watch.expired());
  dispatch();  // calls nothing once the signal is gone
}

TEST_F(VxSignalTest, TypedViewForwardsAndToSignal2MakesANewEmptySignal) {
  Listener a = logs('A');
  VxTypedSignal::add(signal, a);
  EXPECT_TRUE(VxTypedSignal::has(signal, a));
  VxTypedSignal::get_dispatch(signal)();
  VxTypedSignal::removeAll(signal);
  EXPECT_FALSE(VxTypedSignal::has(signal, a));
  EXPECT_EQ(log, "A");

  auto given = make<VxSignal2<int32_t, int32_t>>();
  given->add([](int32_t, int32_t) {});
  // The result is a new signal even though the argument already has the right type, and the
  // listener added above is not carried over. A plain 42 is accepted in the same way.
  auto made = VxTypedSignal::toSignal2<int32_t, int32_t>(given);
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, given);
  ASSERT_NE(made->_handlers, nullptr);
  EXPECT_TRUE(made->_handlers->empty());
  auto fromAnything = VxTypedSignal::toSignal2<int32_t, int32_t>(42);
  EXPECT_NE(fromAnything, nullptr);
}

// By name: class names, and members reached through the shared class tables.

TEST_F(VxSignalTest, ClassesAreRegisteredByName) {
  for (const char* name :
       {"vorn.util.IVxSignal", "vorn.util._VxSignal.VxBaseSignal", "vorn.util._VxSignal.VxSignalHandler",
        "vorn.util._VxSignal.VxSignal0", "vorn.util._VxSignal.VxSignal1", "vorn.util._VxSignal.VxSignal2",
        "vorn.util._VxSignal.VxSignal3", "vorn.util._VxSignal.VxSignal4",
        "vorn.util._VxSignal.VxTypedSignal_Impl_"}) {
    EXPECT_NE(runtime::findClass(name), nullptr) << name;
  }
  // Class information is shared per number of arguments, not per argument type: VxSignal1 of
  // int32_t and of std::string give the same object.
  EXPECT_EQ(&make<VxSignal1<int32_t>>()->classInfo(), &make<VxSignal1<std::string>>()->classInfo());
  EXPECT_EQ(signal->classInfo().name(), "vorn.util._VxSignal.VxSignal0");
  EXPECT_TRUE(signal->classInfo().isA(*runtime::findClass("vorn.util.IVxSignal")));
}

TEST_F(VxSignalTest, MembersByName) {
  auto resized = make<VxSignal2<int32_t, double>>();
  Ref<runtime::Object> object = resized;
  std::vector<std::pair<int32_t, double>> seen;
  resized->add([&seen](int32_t w, double h) { seen.emplace_back(w, h); });

  int byNameCalls = 0;
  // Wraps a C++ callback as a script function value, which receives its arguments as one array.
  Dynamic fn = make<runtime::Function>(Callback<Dynamic(const runtime::DynArray&)>([&](const runtime::DynArray& args) {
    byNameCalls++;
    EXPECT_EQ(args.size(), 2u);
    return Dynamic();
  }));

  struct Step {
    const char* member;
    runtime::DynArray args;
    Dynamic expected;  // the call's result
  };
  // The steps depend on each other. fn is registered only between the first add and the remove, so
  // it sees just the second dispatch2, while the typed listener sees both.
  const Step steps[] = {
      {"dispatch2", {Dynamic(3), Dynamic(4.5)}, Dynamic()},
      {"has", {fn}, Dynamic(false)},
      {"add", {fn}, Dynamic()},
      {"add", {fn}, Dynamic()},  // the same function value: one registration
      {"has", {fn}, Dynamic(true)},
      {"dispatch2", {Dynamic(5), Dynamic(6)}, Dynamic()},
      {"remove", {fn}, Dynamic()},
      {"has", {fn}, Dynamic(false)},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.member);
    EXPECT_EQ(runtime::callMethod(object, step.member, step.args), step.expected);
  }
  EXPECT_EQ(byNameCalls, 1);
  // Only the dispatch method matching the signal's two arguments exists by name.
  EXPECT_THROW(runtime::callMethod(object, "dispatch0"), runtime::Error);

  // The dispatch field read by name runs dispatch2.
  runtime::getField(object, "dispatch").asFunction()->call({Dynamic(7), Dynamic(8)});
  // The integers 6 and 8 arrive as the doubles the typed listener declares.
  EXPECT_EQ(seen, (std::vector<std::pair<int32_t, double>>{{3, 4.5}, {5, 6.0}, {7, 8.0}}));

  // A handler's listener read by name stands for that listener.
  auto handlers = runtime::getField(object, "_handlers").asArray();
  ASSERT_EQ(handlers->size(), 1u);
  // The typed C++ listener comes back as a dynamic value that has and remove still recognise, so a
  // registration can be removed by name without the original callback.
  Dynamic listener = runtime::getField((*handlers)[0].asObject(), "listener");
  EXPECT_EQ(runtime::getField((*handlers)[0].asObject(), "dispatchOnce"), Dynamic(false));
  EXPECT_EQ(runtime::callMethod(object, "has", {listener}), Dynamic(true));
  runtime::callMethod(object, "remove", {listener});
  EXPECT_TRUE(resized->_handlers->empty());

  auto made = runtime::findClass("vorn.util._VxSignal.VxTypedSignal_Impl_")->callStatic("toSignal2", {Dynamic(object)});
  EXPECT_EQ(made.asObject()->classInfo().name(), "vorn.util._VxSignal.VxSignal2");
  runtime::callMethod(object, "destroy");
  // After destroy the field reads as null by name, not as an empty array.
  EXPECT_TRUE(runtime::getField(object, "_handlers").isNull());
}

}  // namespace
