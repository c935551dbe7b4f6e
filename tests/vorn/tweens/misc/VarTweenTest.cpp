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

const runtime::ClassInfo& Target::staticClass() {
  static const runtime::ClassInfo info("test.tweens.Target", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<Target>(c)
        .prop("x", &Target::x, &Target::set_x)
        .prop("y", &Target::y, &Target::set_y)
        .var("label", &Target::label);
  });
  return info;
}

Ref<Record> values(std::initializer_list<std::pair<const char*, Dynamic>> fields) {
  auto record = make<Record>();
  for (const auto& [key, value] : fields) record->set(key, value);
  return record;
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
  auto options = make<Record>();
  options->set("type", VxTween::LOOPING);
  auto tween = VxTween::tween(target, values({{"x", Dynamic(10)}, {"y", Dynamic(20.0)}}), 1, options);
  step(0.5);
  EXPECT_EQ(target->x, 5);
  EXPECT_EQ(target->y, 12);
  EXPECT_EQ(writes, (std::vector<std::string>{"y", "x"}));
  EXPECT_EQ(tween->_startValues, (std::vector<double>{0, 4}));
  EXPECT_EQ(tween->_range, (std::vector<double>{10, 16}));

  step(0.5);  // the run ends, the loop restarts
  target->x = 100;
  step(0.5);  // later runs keep the start values read the first time
  EXPECT_EQ(target->x, 5);
}

TEST_F(VarTweenTest, DuringTheStartDelayNothingIsReadOrWritten) {
  auto options = make<Record>();
  options->set("startDelay", 1.0);
  VxTween::tween(target, values({{"x", Dynamic(10)}}), 1, options);
  step(0.5);
  step(0.5);  // began at 0.5: still inside the delay
  EXPECT_TRUE(writes.empty());
  target->x = 2;  // changed by the game during the delay
  step(0.5);      // begins at 1: reads 2 as the start value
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
      {"a missing property", true, Dynamic(values({{"x", Dynamic(1)}, {"z", Dynamic(1)}})),
       "The Object does not have the property \"z\", or it is not accessible."},
      {"no object", false, Dynamic(values({{"x", Dynamic(1)}})),
       "The Object does not have the property \"x\", or it is not accessible."},
      {"a text property", true, Dynamic(values({{"label", Dynamic(1)}})), "The property \"label\" is not numeric."},
      {"a target that is no number", true, Dynamic(values({{"x", Dynamic("far")}})),
       "The target value of \"x\" is not numeric."},
  };
  for (const Case& c : cases) {
    manager->clear();
    writes.clear();
    VxTween::tween(c.withObject ? target : nullptr, c.properties, 1);
    try {
      step(0.25);
      ADD_FAILURE() << c.label << ": no error";
    } catch (const runtime::Error& e) {
      EXPECT_EQ(e.message(), c.message) << c.label;
    }
    EXPECT_TRUE(writes.empty()) << c.label;
  }
}

TEST_F(VarTweenTest, AnEmptyValuesRecordRunsAndCompletesAsUsual) {
  int completions = 0;
  auto options = make<Record>();
  options->set("complete", runtime::functionValue(VxTween::Complete([&](const Ref<VxTween>&) { ++completions; })));
  auto tween = VxTween::tween(target, make<Record>(), 0.5, options);
  step(0.5);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(tween->_vars.empty());
  EXPECT_TRUE(manager->_tweens.empty());
  EXPECT_EQ(tween->_object, nullptr);  // dropped by the removal
}

TEST_F(VarTweenTest, ARecordsFieldsAreTweenedLikeProperties) {
  auto record = values({{"alpha", Dynamic(1.0)}});
  const runtime::ClassInfo& cls = VxTween::staticClass();
  cls.callStatic("tween", {Dynamic(record), Dynamic(values({{"alpha", Dynamic(0)}})), Dynamic(2)});
  step(0.5);
  EXPECT_EQ(record->get("alpha").asFloat(), 0.75);
}

}  // namespace
