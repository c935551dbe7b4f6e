/*
 * Tweens named properties of a reflected object, or fields of a record, and checks what is read,
 * at which update, and in which order it is written back. The setters of Target append to one list
 * that SetUp clears before each test, so an empty list shows that no tween has written. Start
 * values are taken at the first update after the start delay and kept for later runs, which is why
 * the tests change the object between steps.
 */
#include "vorn/tweens/misc/VarTween.h"

#include <string>
#include <vector>

#include "../TweenFixture.h"
#include "runtime/Error.h"
#include "runtime/NativeFunction.h"
#include "runtime/Reflect.h"

using runtime::Dynamic;
using runtime::make;
using runtime::Record;
using runtime::Ref;
using vorn::tweens::VxTween;
using vorn::tweens::misc::VarTween;

namespace {

// Filled by the setters alone: a direct assignment such as target->x = 100 leaves no entry.
std::vector<std::string> writes;

// Properties by name whose setters report each write.
class Target : public runtime::Object {
  VORN_CLASS()
 public:
  double x = 0;
  double y = 0;
  std::string label = "text";
  double set_x(double v) {
    writes.push_back("x");
    return x = v;
  }
  double set_y(double v) {
    writes.push_back("y");
    return y = v;
  }
};

// x and y are registered with setters, label as a plain field of text, which gives the error cases
// a property that exists but isn't numeric.
const runtime::ClassInfo& Target::staticClass() {
  static const runtime::ClassInfo info("test.tweens.Target", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<Target>(c)
        .prop("x", &Target::x, &Target::set_x)
        .prop("y", &Target::y, &Target::set_y)
        .var("label", &Target::label);
  });
  return info;
}

class VarTweenTest : public TweenFixture<> {
 protected:
  void SetUp() override {
    TweenFixture::SetUp();
    writes.clear();
    target = make<Target>();
  }
  Ref<Target> target;
};

TEST_F(VarTweenTest, PropertiesAreReadTogetherAndWrittenInReverseOrderThroughTheirSetters) {
  target->y = 4;
  auto tween = VxTween::tween(target, record({{"x", Dynamic(10)}, {"y", Dynamic(20.0)}}), 1,
                              record({{"type", Dynamic(VxTween::LOOPING)}}));
  step(0.5);
  EXPECT_EQ(target->x, 5);
  // From 4 to 20, halfway: 4 + 16 × 0.5 = 12.
  EXPECT_EQ(target->y, 12);
  EXPECT_EQ(writes, (std::vector<std::string>{"y", "x"}));
  EXPECT_EQ(tween->_startValues, (std::vector<double>{0, 4}));
  // Differences rather than targets: 10 - 0 and 20 - 4.
  EXPECT_EQ(tween->_range, (std::vector<double>{10, 16}));

  step(0.5);  // the run ends, the loop restarts
  target->x = 100;
  step(0.5);  // later runs keep the start values read the first time
  // Start 0 and range 10 still apply, so x is 0 + 10 × 0.5 = 5. Measured from the 100 set in
  // between, it would be far off.
  EXPECT_EQ(target->x, 5);
}

TEST_F(VarTweenTest, DuringTheStartDelayNothingIsReadOrWritten) {
  VxTween::tween(target, record({{"x", Dynamic(10)}}), 1, record({{"startDelay", Dynamic(1.0)}}));
  step(0.5);
  step(0.5);  // began at 0.5: still inside the delay
  EXPECT_TRUE(writes.empty());
  target->x = 2;  // changed by the game during the delay
  step(0.5);      // begins at 1: reads 2 as the start value
  // Half of the way from 2 to 10: 2 + 8 × 0.5 = 6.
  EXPECT_EQ(target->x, 6);
}

TEST_F(VarTweenTest, TheFirstUpdateAfterTheDelayRaisesForWhatCannotBeTweened) {
  struct Case {
    const char* label;
    bool withObject;
    Dynamic properties;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"a number as container", true, Dynamic(3),
       "Unsupported properties container - use an object containing key/value pairs."},
      {"no container", true, Dynamic(), "Unsupported properties container - use an object containing key/value pairs."},
      {"a missing property", true, Dynamic(record({{"x", Dynamic(1)}, {"z", Dynamic(1)}})),
       "The Object does not have the property \"z\", or it is not accessible."},
      {"no object", false, Dynamic(record({{"x", Dynamic(1)}})),
       "The Object does not have the property \"x\", or it is not accessible."},
      {"a text property", true, Dynamic(record({{"label", Dynamic(1)}})), "The property \"label\" is not numeric."},
      {"a target that is no number", true, Dynamic(record({{"x", Dynamic("far")}})),
       "The target value of \"x\" is not numeric."},
  };
  for (const Case& c : cases) {
    // Without this, the tween of one case would still be updated by the step of the next.
    manager->clear();
    writes.clear();
    VxTween::tween(c.withObject ? target : nullptr, c.properties, 1);
    try {
      step(0.25);
      ADD_FAILURE() << c.label << ": no error";
    } catch (const runtime::Error& e) {
      EXPECT_EQ(e.message(), c.message) << c.label;
    }
    // In the missing property case x is valid and listed before z, so this also shows that the
    // error comes before x is written.
    EXPECT_TRUE(writes.empty()) << c.label;
  }
}

TEST_F(VarTweenTest, AnEmptyValuesRecordRunsAndCompletesAsUsual) {
  int completions = 0;
  auto tween = VxTween::tween(
      target, make<Record>(), 0.5,
      record({{"complete", runtime::functionValue(VxTween::Complete([&](const Ref<VxTween>&) { ++completions; }))}}));
  step(0.5);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(tween->_vars.empty());
  EXPECT_TRUE(manager->_tweens.empty());
  EXPECT_EQ(tween->_object, nullptr);  // dropped by the removal
}

TEST_F(VarTweenTest, ARecordsFieldsAreTweenedLikeProperties) {
  auto fields = record({{"alpha", Dynamic(1.0)}});
  const runtime::ClassInfo& cls = VxTween::staticClass();
  cls.callStatic("tween", {Dynamic(fields), Dynamic(record({{"alpha", Dynamic(0)}})), Dynamic(2)});
  step(0.5);
  // From 1 to 0 over 2 s, with 0.5 s gone: 1 - 0.5 / 2 = 0.75.
  EXPECT_EQ(fields->get("alpha").asFloat(), 0.75);
}

}  // namespace
