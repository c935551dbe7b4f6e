#pragma once
// The program started headless, with what the screens' tests watch: the steps
// in which a boom began (a fresh camera shake of the given duration together
// with the "Boom" sound restarted), and the keys held through the frames.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "game/StartedGame.h"
#include "game/control/TmSound.h"
#include "game/objects/SimpleBar.h"
#include "game/states/MenuState.h"
#include "platform/display/BitmapData.h"
#include "runtime/Ref.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/VxSprite.h"
#include "vorn/system/VxSound.h"
#include "vorn/system/frontEnds/SignalFrontEnd.h"
#include "vorn/util/vxsignal/VxSignal0.h"

class ScreenFixture : public StartedGame {
 protected:
  static constexpr int LEFT = 37;
  static constexpr int RIGHT = 39;

  // The title screen, when it is the current state.
  static runtime::Ref<states::MenuState> title() {
    return std::dynamic_pointer_cast<states::MenuState>(vorn::VxG::get_state());
  }

  // Steps (counted from the start of the program) in which a boom began.
  std::vector<int> booms;
  double shakeDuration = 0;

  void SetUp() override {
    StartedGame::SetUp();
    vorn::VxG::signals->postUpdate->add([this] {
      // The camera has already counted this step off a shake begun in it.
      const double left = vorn::VxG::camera->get_fxShakeDuration();
      const bool fresh = shakeDuration > 0 && std::fabs(left - (shakeDuration - vorn::VxG::elapsed)) < 1e-9;
      if (fresh && vorn::VxG::camera->get_fxShakeIntensity() == 0.01 && control::TmSound::playing("Boom"))
        booms.push_back(steps);
    });
  }

  // The booms since step `from`, as steps counted from it.
  std::vector<int> boomsSince(int from) const {
    std::vector<int> out;
    for (int b : booms)
      if (b > from) out.push_back(b - from);
    return out;
  }

  // The pixels of the bar's colour along its top row: the length the player
  // sees filled.
  static int32_t drawnLength(objects::SimpleBar& bar) {
    auto pixels = bar.get_pixels();
    int32_t n = 0;
    for (int32_t x = 0; x < pixels->get_width(); ++x) n += pixels->getPixel32(x, 0) == bar.fillColor;
    return n;
  }

  // Whether any pixel of the sprite's graphic has exactly this colour.
  static bool showsColour(vorn::VxSprite& sprite, uint32_t colour) {
    auto pixels = sprite.get_pixels();
    for (int32_t y = 0; y < pixels->get_height(); ++y)
      for (int32_t x = 0; x < pixels->get_width(); ++x)
        if (pixels->getPixel32(x, y) == colour) return true;
    return false;
  }

  // The current state if it is an S, else null.
  template <class S>
  static runtime::Ref<S> current() {
    return std::dynamic_pointer_cast<S>(vorn::VxG::get_state());
  }

  // Steps until `done` holds; the number of steps it took, or -1 after `limit`.
  int stepUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i <= limit; ++i) {
      if (done()) return i;
      step();
    }
    return -1;
  }

  void press(int key) { harness.keyDown(key); }
  void release(int key) { harness.keyUp(key); }
};
