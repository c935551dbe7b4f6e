#pragma once
// The engine's start-up splash: the five logo shapes appear one after another
// while the jingle plays, each tinting the caption, then logo and caption fade
// out and the state in nextState starts. Logo and caption are platform display
// objects on the stage, above the game's cameras.

#include <cstdint>
#include <vector>

#include "runtime/Callback.h"
#include "vorn/VxState.h"

namespace runtime {
class ClassInfo;
}
namespace platform::display {
class Graphics;
class Sprite;
}  // namespace platform::display
namespace platform::text {
class TextField;
}
namespace vorn::tweens {
class VxTween;
}
namespace vorn::util {
class VxTimer;
}

namespace vorn::system {

class VxSplash : public VxState {
  VORN_CLASS()
 public:
  using Painter = runtime::Callback<void()>;

  runtime::Ref<platform::display::Sprite> _sprite;  // origin at the logo's centre
  runtime::Ref<platform::display::Graphics> _gfx;
  runtime::Ref<platform::text::TextField> _text;
  std::vector<double> _times;    // seconds from create to each part
  std::vector<int32_t> _colors;  // RGB of each part
  std::vector<Painter> _functions;
  int32_t _curPart = 0;
  uint32_t _cachedBgColor = 0;
  bool _cachedTimestep = false;
  bool _cachedAutoPause = false;

  // The class of the state after the splash; never cleared.
  static inline const runtime::ClassInfo* nextState = nullptr;

  void init(int32_t maxSize = 0);
  void create() override;
  // Also ends a splash left early: takes logo and caption off the stage and
  // restores what create changed when onComplete has not run.
  void destroy() override;
  void onResize(int32_t width, int32_t height) override;
  virtual void timerCallback(const runtime::Ref<util::VxTimer>& timer);
  virtual void drawGreen();
  virtual void drawYellow();
  virtual void drawRed();
  virtual void drawBlue();
  virtual void drawLightBlue();
  virtual void onComplete(const runtime::Ref<tweens::VxTween>& tween);

  static void staticInit();

 private:
  // Set by create, cleared by onComplete: what create changed is still to undo.
  bool _restorePending = false;
  void restore();
  void removeFromStage();
};

}  // namespace vorn::system
