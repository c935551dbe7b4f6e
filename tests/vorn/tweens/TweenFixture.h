#pragma once
// Tween tests: a manager published as the plugin front end publishes it;
// `step` runs one engine step of the given seconds through it.

#include <initializer_list>
#include <utility>

#include "runtime/Dynamic.h"
#include "runtime/Ref.h"
#include "support/EngineTest.h"
#include "vorn/VxG.h"
#include "vorn/tweens/VxTween.h"
#include "vorn/tweens/VxTweenManager.h"

// An options or values record with these fields, in this order.
inline runtime::Ref<runtime::Record> record(std::initializer_list<std::pair<const char*, runtime::Dynamic>> fields) {
  auto made = runtime::make<runtime::Record>();
  for (const auto& [key, value] : fields) made->set(key, value);
  return made;
}

template <class Base = EngineTest>
class TweenFixture : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    manager = runtime::make<vorn::tweens::VxTweenManager>();
    vorn::tweens::VxTween::manager = manager;
  }
  void step(double seconds) {
    vorn::VxG::elapsed = seconds;
    manager->update();
  }
  void steps(int count, double seconds) {
    for (int i = 0; i < count; ++i) step(seconds);
  }

  runtime::Ref<vorn::tweens::VxTweenManager> manager;
};
