#include "vorn/effects/VxFlicker.h"

#include "runtime/Reflect.h"
#include "support/EngineTest.h"

using runtime::Ref;
using vorn::effects::VxFlicker;

namespace {

using VxFlickerTest = EngineTest;

TEST_F(VxFlickerTest, PoolReleasesWhatAReturnedFlickerHeld) {
  Ref<VxFlicker> flicker = VxFlicker::_pool->get();
  EXPECT_FALSE(flicker->object);
  EXPECT_FALSE(flicker->timer);
  EXPECT_FALSE(flicker->completionCallback);
  EXPECT_FALSE(flicker->progressCallback);

  auto target = runtime::make<runtime::Object>();
  flicker->object = target;
  flicker->timer = runtime::make<runtime::Object>();
  flicker->completionCallback = [target](Ref<VxFlicker>) {};
  flicker->progressCallback = [](Ref<VxFlicker>) {};
  EXPECT_EQ(target.use_count(), 3);

  VxFlicker::_pool->put(flicker);
  EXPECT_EQ(target.use_count(), 1);
  EXPECT_FALSE(flicker->timer);
  EXPECT_FALSE(flicker->completionCallback);
  EXPECT_FALSE(flicker->progressCallback);
  EXPECT_EQ(VxFlicker::_pool->get(), flicker);
}

TEST_F(VxFlickerTest, ByName) {
  EXPECT_EQ(VxFlicker::_pool->classInfo().name(), "vorn.util.VxPool_vorn_effects_VxFlicker");
  const runtime::ClassInfo* cls = runtime::findClass("vorn.effects.VxFlicker");
  ASSERT_EQ(cls, &VxFlicker::staticClass());
  Ref<runtime::Object> flicker = cls->createInstance();
  runtime::setField(flicker, "object", runtime::Dynamic(flicker));
  EXPECT_EQ(runtime::getField(flicker, "object").asObject(), flicker);
  runtime::callMethod(flicker, "destroy");
  EXPECT_TRUE(runtime::getField(flicker, "object").isNull());
}

}  // namespace
