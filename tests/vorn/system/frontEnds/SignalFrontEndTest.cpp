/*
 * Checks that ten named signals exist as separate objects, then sends a size through one of them.
 */
#include "vorn/system/frontEnds/SignalFrontEnd.h"

#include <set>
#include <utility>

#include "runtime/Reflect.h"
#include "support/EngineTest.h"

using runtime::make;
using vorn::system::frontEnds::SignalFrontEnd;

namespace {

using SignalFrontEndTest = EngineTest;

TEST_F(SignalFrontEndTest, TenDistinctSignalsReachableByName) {
  auto signals = make<SignalFrontEnd>();
  // A set of references compares identity, so two names sharing one signal would leave fewer than
  // ten entries.
  std::set<runtime::Ref<runtime::Object>> seen;
  for (const char* name : {"stateSwitched", "gameResized", "gameReset", "gameStarted", "preUpdate", "postUpdate",
                           "preDraw", "postDraw", "focusGained", "focusLost"}) {
    auto signal = runtime::getField(signals, name).asObject();
    ASSERT_NE(signal, nullptr) << name;
    seen.insert(signal);
  }
  EXPECT_EQ(seen.size(), 10u);

  std::pair<int32_t, int32_t> size;
  signals->gameResized->add([&](int32_t w, int32_t h) { size = {w, h}; });
  // Both integers must arrive unchanged and in order, width first.
  signals->gameResized->dispatch2(800, 600);
  EXPECT_EQ(size, std::make_pair(800, 600));
}

}  // namespace
