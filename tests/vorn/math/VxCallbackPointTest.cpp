/*
 * Checks which callbacks a point runs when its coordinates change, and in what order. Each
 * callback appends a letter to a shared string, so the string is a record of the calls; tests
 * clear it between steps. The callbacks stand for a change of x, of y and of both together, in
 * constructor order. The last test reaches the same setters and callbacks by name.
 */
#include "vorn/math/VxCallbackPoint.h"

#include <string>

#include "runtime/Reflect.h"
#include "support/EngineTest.h"

using runtime::Ref;
using vorn::math::VxCallbackPoint;
using vorn::math::VxPoint;

namespace {

class VxCallbackPointTest : public EngineTest {
 protected:
  std::string calls;
  // The callback captures the fixture, so it must not run after the test has ended. It also keeps
  // the point it was given, to show which object is passed.
  VxCallbackPoint::PointCallback logger(char tag) {
    return [this, tag](Ref<VxPoint> p) {
      calls += tag;
      last = p;
    };
  }
  Ref<VxPoint> last;
};

TEST_F(VxCallbackPointTest, OnlyAnXCallbackServesAllThree) {
  auto p = runtime::make<VxCallbackPoint>(logger('f'));
  EXPECT_EQ(calls, "");  // construction runs set while the callbacks are still null
  p->set(1, 2);
  EXPECT_EQ(calls, "fff");
  EXPECT_EQ(last, p);
  calls.clear();
  // Both coordinates are reported, even though y grows by 0.
  p->add(1, 0);
  EXPECT_EQ(calls, "ff");
  EXPECT_EQ(p->x, 2);
  EXPECT_EQ(p->y, 2);
}

TEST_F(VxCallbackPointTest, EachCallbackAnswersItsOwnChange) {
  auto p = runtime::make<VxCallbackPoint>(logger('f'), logger('g'), logger('h'));
  p->set_x(1);
  EXPECT_EQ(calls, "f");
  p->set_y(1);
  EXPECT_EQ(calls, "fg");
  calls.clear();
  p->set(1, 2);
  EXPECT_EQ(calls, "fgh");
  calls.clear();
  // rotate and floor each report x and then y, without the callback for both that set adds.
  p->rotate(VxPoint::get(0, 0), 90);
  p->floor();
  EXPECT_EQ(calls, "fgfg");
}

TEST_F(VxCallbackPointTest, WithoutAnXCallbackNothingFallsBack) {
  auto p = runtime::make<VxCallbackPoint>(nullptr, logger('g'));
  p->set_x(1);
  EXPECT_EQ(calls, "");
  p->set_y(1);
  EXPECT_EQ(calls, "g");
  calls.clear();
  p->set(3, 4);
  EXPECT_EQ(calls, "g");
}

TEST_F(VxCallbackPointTest, NeverPooledAndSilentAfterDestroy) {
  auto p = runtime::make<VxCallbackPoint>(logger('f'));
  // put leaves this point out of the shared pool, where another user could otherwise receive it
  // with its callbacks attached.
  p->put();
  EXPECT_FALSE(p->_inPool);
  EXPECT_EQ(VxPoint::_pool->get_length(), 0);
  p->destroy();
  p->set(5, 6);
  EXPECT_EQ(calls, "");
  EXPECT_EQ(p->x, 5);
  EXPECT_EQ(p->y, 6);
}

TEST_F(VxCallbackPointTest, ByNameWritesOfXUseTheSetterOnlyAsProperty) {
  auto p = runtime::make<VxCallbackPoint>(logger('f'), logger('g'));
  struct Case {
    const char* name;
    bool asProperty;
    const char* calls;
  };
  // A plain field write stores the value silently, while a property write goes through the setter
  // and runs the callback. The value arrives either way.
  for (Case c : {Case{"x", false, ""}, Case{"x", true, "f"}, Case{"y", true, "g"}}) {
    calls.clear();
    if (c.asProperty)
      runtime::setProperty(p, c.name, 9.0);
    else
      runtime::setField(p, c.name, 9.0);
    EXPECT_EQ(runtime::getField(p, c.name).asFloat(), 9) << c.name;
    EXPECT_EQ(calls, c.calls) << c.name << (c.asProperty ? " as property" : " plain");
  }
  calls.clear();
  runtime::callMethod(p, "set_x", {1.0});
  EXPECT_EQ(calls, "f");

  // A callback read by name is a function of the point; one written by name replaces it.
  calls.clear();
  runtime::getField(p, "_setXCallback").asFunction()->call({runtime::Dynamic(p)});
  EXPECT_EQ(calls, "f");
  int written = 0;
  auto counter = runtime::make<runtime::Function>(
      runtime::Callback<runtime::Dynamic(const runtime::DynArray&)>([&written](const runtime::DynArray&) {
        ++written;
        return runtime::Dynamic();
      }));
  // The new function takes the place of the logger, so the next set_x raises the counter. Writing
  // null afterwards leaves the callback empty.
  runtime::setField(p, "_setXCallback", runtime::Dynamic(counter));
  p->set_x(2);
  EXPECT_EQ(written, 1);
  runtime::setField(p, "_setXCallback", runtime::Dynamic());
  EXPECT_FALSE(p->_setXCallback);
}

}  // namespace
