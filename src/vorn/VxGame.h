#pragma once
// The root of the running engine: a display object the application adds to
// the stage once. Each platform frame it runs zero or more fixed update steps
// out of a millisecond accumulator and draws once; between steps it carries
// out the requested state switches and game resets.

#include <cstdint>

#include "platform/display/Sprite.h"
#include "platform/events/Event.h"
#include "platform/events/EventDispatcher.h"
#include "runtime/Object.h"

namespace runtime {
class ClassInfo;
}

namespace vorn {

class VxState;

namespace system::ui {
class VxSoundTray;
}

class VxGame : public platform::display::Sprite {
 public:
  using Event = runtime::Ref<platform::events::Event>;

  // Stage frame rate while the window has no focus (under VxG::autoPause).
  int32_t focusLostFramerate = 10;
  runtime::Ref<system::ui::VxSoundTray> soundTray;
  // Timer value at the start of the current frame.
  int32_t ticks = 0;

  bool _gameJustStarted = false;
  // Classes serve as factories: a new instance at every game reset.
  const runtime::ClassInfo* _initialState = nullptr;
  runtime::Ref<VxState> _state;
  int32_t _total = 0;
  int32_t _accumulator = 0;
  int32_t _elapsedMS = 0;
  int32_t _stepMS = 0;
  double _stepSeconds = 0;
  int32_t _maxAccumulation = 0;
  bool _lostFocus = false;
  bool _onFocusFiredOnce = false;
  // Its scale stays the inverse of the game's; camera sprites go just below it.
  runtime::Ref<platform::display::Sprite> _inputContainer;
  // The class of the tray made at creation (VxSoundTray); null gives a VxSoundTray.
  const runtime::ClassInfo* _customSoundTray = nullptr;
  bool _skipSplash = false;
  bool _startFullscreen = false;
  runtime::Ref<VxState> _requestedState;
  bool _resetGame = false;

  // A null initial state is the empty state class.
  void init(int32_t gameWidth = 640, int32_t gameHeight = 480, const runtime::ClassInfo* initialState = nullptr,
            double zoom = 1, int32_t updateFramerate = 60, int32_t drawFramerate = 60, bool skipSplash = false,
            bool startFullscreen = false);

  // Always raises; nothing calls it but by name.
  virtual void checkSwfVersion();
  virtual void create(const Event& event);
  virtual void onFocus(const Event& event);
  virtual void onFocusLost(const Event& event);
  virtual void onResize(const Event& event);
  virtual void resizeGame(int32_t width, int32_t height);
  virtual void onEnterFrame(const Event& event);
  virtual void resetGame();
  virtual void switchState();
  virtual void gameStart();
  virtual void step();
  virtual void update();
  virtual void updateInput();
  virtual void draw();

  static const runtime::ClassInfo& staticClass();
  const runtime::ClassInfo& classInfo() const override { return staticClass(); }

 private:
  // Kept to stop listening once on the stage.
  platform::events::Listener _createListener;
};

}  // namespace vorn
