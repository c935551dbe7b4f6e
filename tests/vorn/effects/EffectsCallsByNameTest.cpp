// The effects by name: a flicker started with and without the arguments its
// C++ signature gives defaults, and emitters made with constructor
// arguments, as a group's recycle makes them.

#include <gtest/gtest.h>

#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "support/ByName.h"
#include "support/EngineTest.h"
#include "vorn/VxBasic.h"
#include "vorn/VxObject.h"
#include "vorn/effects/VxFlicker.h"
#include "vorn/effects/particles/VxTypedEmitter.h"
#include "vorn/group/VxTypedGroup.h"
#include "vorn/util/VxTimer.h"
#include "vorn/util/VxTimerManager.h"

namespace effects_calls_by_name {

using bynametest::callStatic;
using bynametest::classNamed;
using runtime::callMethod;
using runtime::Dynamic;
using runtime::make;
using vorn::effects::VxFlicker;
using vorn::effects::particles::VxEmitter;

// A timer manager published as the plugin front end publishes it.
class EffectsCallsByNameTest : public EngineTest {
 protected:
  // The manager sits in a static, so each test puts in a new one after the base set-up, and no
  // timers carry over from the test before.
  void SetUp() override {
    EngineTest::SetUp();
    vorn::util::VxTimer::manager = make<vorn::util::VxTimerManager>();
  }
};

TEST_F(EffectsCallsByNameTest, FlickerLeftOutTakesTheHeadersDefaults) {
  auto object = make<vorn::VxObject>();
  callStatic("vorn.effects.VxFlicker", "flicker", {Dynamic(object)});
  // This refers to the map's own entry, which a restart may replace; the checks further down
  // therefore look the object up again.
  const auto& bound = VxFlicker::_boundObjects.at(object.get());
  EXPECT_EQ(bound->duration, 1);
  EXPECT_EQ(bound->interval, 0.04);
  EXPECT_TRUE(bound->endVisibility);
  EXPECT_TRUE(callStatic("vorn.effects.VxFlicker", "isFlickering", {Dynamic(object)}).asBool());
  // forceRestart false keeps the running flicker as it is.
  callStatic("vorn.effects.VxFlicker", "flicker", {Dynamic(object), 3, 0.5, false, false});
  EXPECT_EQ(VxFlicker::_boundObjects.at(object.get())->duration, 1);
  // With the last argument left out, forceRestart is true, so the new duration and end visibility
  // replace the running flicker's.
  callStatic("vorn.effects.VxFlicker", "flicker", {Dynamic(object), 3, 0.5, false});
  EXPECT_EQ(VxFlicker::_boundObjects.at(object.get())->duration, 3);
  EXPECT_FALSE(VxFlicker::_boundObjects.at(object.get())->endVisibility);
  // The object has no default, so leaving it out is an error.
  EXPECT_THROW(callStatic("vorn.effects.VxFlicker", "flicker", {}), runtime::Error);
}

TEST_F(EffectsCallsByNameTest, EmittersAreMadeWithTheirArgumentsAndFilledWithDefaults) {
  auto group = make<vorn::group::VxTypedGroup<vorn::VxBasic>>();
  const runtime::ClassInfo& cls = VxEmitter::staticClass();
  // The group is empty, so there is nothing to reuse and recycle creates an emitter, passing on x,
  // y and the maximum size.
  auto emitter = std::dynamic_pointer_cast<VxEmitter>(group->recycle(&cls, {3, 4, 5}));
  ASSERT_TRUE(emitter);
  EXPECT_EQ(emitter->x, 3);
  EXPECT_EQ(emitter->y, 4);
  EXPECT_EQ(emitter->get_maxSize(), 5);
  auto plain = std::dynamic_pointer_cast<VxEmitter>(cls.createInstance({}));
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->x, 0);
  callMethod(plain, "makeParticles", {});
  EXPECT_EQ(plain->length, 50);
  // Adds to the particles already made, 50 + 2 = 52. The null fills the third place so that the
  // count can be given in the fourth.
  callMethod(plain, "makeParticles", {1, 1, Dynamic(), 2});
  EXPECT_EQ(plain->length, 52);
  callMethod(plain, "start", {});
  EXPECT_TRUE(plain->emitting);
  EXPECT_TRUE(plain->_explode);
  EXPECT_EQ(plain->frequency, 0.1);
  // Starting again while emitting takes over both new values, replacing the defaults of the first
  // start.
  callMethod(plain, "start", {false, 0.5});
  EXPECT_FALSE(plain->_explode);
  EXPECT_EQ(plain->frequency, 0.5);
}

}  // namespace effects_calls_by_name
