#pragma once
// The global facade through which engine code reaches the running game: the
// game object, the current state, the step's timing, the game size, the world
// bounds and the front ends. Static members only.
//
// Set up in three waves: staticInit (defaults and the front ends that need
// nothing), init from the game object's constructor, reset at every game reset.

#include <cstdint>
#include <string>

#include "runtime/Callback.h"
#include "runtime/Ref.h"

namespace runtime {
class ClassInfo;
}

namespace platform::display {
class Stage;
}

namespace vorn {

class VxGame;
class VxBasic;
class VxObject;
class VxState;
class VxCamera;
class VxSprite;

namespace math {
class VxRect;
}
namespace util {
class VxSave;
}
namespace input::keyboard {
class VxKeyboard;
}
namespace input::gamepad {
class VxGamepadManager;
}
namespace system {
class VxVersion;
}
namespace system::scaleModes {
class BaseScaleMode;
}
namespace system::frontEnds {
class InputFrontEnd;
class ConsoleFrontEnd;
class LogFrontEnd;
class BitmapLogFrontEnd;
class WatchFrontEnd;
class DebuggerFrontEnd;
class VCRFrontEnd;
class BitmapFrontEnd;
class CameraFrontEnd;
class PluginFrontEnd;
class SoundFrontEnd;
class SignalFrontEnd;
}  // namespace system::frontEnds

class VxG {
 public:
  VxG() = delete;

  // Declaration order of the fields.
  static inline bool autoPause = true;
  static inline bool fixedTimestep = true;
  static inline double timeScale = 1;
  static inline int32_t worldDivisions = 6;
  static inline runtime::Ref<VxCamera> camera;
  static inline runtime::Ref<system::VxVersion> VERSION;
  static inline runtime::Ref<VxGame> game;
  static inline double elapsed = 0;
  static inline double maxElapsed = 0.1;
  static inline int32_t width = 0;
  static inline int32_t height = 0;
  static inline runtime::Ref<math::VxRect> worldBounds;
  static inline runtime::Ref<util::VxSave> save;
  static inline runtime::Ref<input::keyboard::VxKeyboard> keys;
  static inline runtime::Ref<input::gamepad::VxGamepadManager> gamepads;
  static inline runtime::Ref<system::frontEnds::InputFrontEnd> inputs;
  static inline runtime::Ref<system::frontEnds::ConsoleFrontEnd> console;
  static inline runtime::Ref<system::frontEnds::LogFrontEnd> log;
  static inline runtime::Ref<system::frontEnds::BitmapLogFrontEnd> bitmapLog;
  static inline runtime::Ref<system::frontEnds::WatchFrontEnd> watch;
  static inline runtime::Ref<system::frontEnds::DebuggerFrontEnd> debugger;
  static inline runtime::Ref<system::frontEnds::VCRFrontEnd> vcr;
  static inline runtime::Ref<system::frontEnds::BitmapFrontEnd> bitmap;
  static inline runtime::Ref<system::frontEnds::CameraFrontEnd> cameras;
  static inline runtime::Ref<system::frontEnds::PluginFrontEnd> plugins;
  static inline runtime::Ref<system::frontEnds::SoundFrontEnd> sound;
  static inline runtime::Ref<system::frontEnds::SignalFrontEnd> signals;

  // Called once, by the game object's constructor.
  static void init(const runtime::Ref<VxGame>& game, int32_t width, int32_t height, double zoom);
  // Called by every game reset.
  static void reset();

  // Requests carried out by the game object at its next update or step.
  static void switchState(const runtime::Ref<VxState>& state);
  static void resetState();
  static void resetGame();

  // Pairs of objects of one or two groups whose boxes, swept over this step,
  // overlap: each goes to the process callback (a false answer drops it) and
  // then to the notify callback. A null first argument is the current state.
  // True when some pair was processed. One call at a time: callbacks must not
  // start another.
  static bool overlap(const runtime::Ref<VxBasic>& objectOrGroup1 = nullptr,
                      runtime::Ref<VxBasic> objectOrGroup2 = nullptr,
                      const runtime::Callback<void(runtime::Ref<VxObject>, runtime::Ref<VxObject>)>& notifyCallback =
                          nullptr,
                      const runtime::Callback<bool(runtime::Ref<VxObject>, runtime::Ref<VxObject>)>& processCallback =
                          nullptr);
  // overlap with separation as the process callback.
  static bool collide(const runtime::Ref<VxBasic>& objectOrGroup1 = nullptr,
                      const runtime::Ref<VxBasic>& objectOrGroup2 = nullptr,
                      const runtime::Callback<void(runtime::Ref<VxObject>, runtime::Ref<VxObject>)>& notifyCallback =
                          nullptr);
  // Whether the drawn pixels of the two sprites meet on the camera's screen
  // (VxCollision::pixelPerfectCheck).
  static bool pixelPerfectOverlap(const runtime::Ref<VxSprite>& sprite1, const runtime::Ref<VxSprite>& sprite2,
                                  int32_t alphaTolerance = 255, const runtime::Ref<VxCamera>& camera = nullptr);

  static void resizeGame(int32_t width, int32_t height);

  static runtime::Ref<system::scaleModes::BaseScaleMode> set_scaleMode(
      const runtime::Ref<system::scaleModes::BaseScaleMode>& value);
  static int32_t get_updateFramerate();
  // Raises when the step would be below 1 ms (a rate of 0 or above 1000 in
  // size): such a step never drains the accumulator.
  static int32_t set_updateFramerate(int32_t rate);
  static int32_t get_drawFramerate() { return drawFramerate; }
  static int32_t set_drawFramerate(int32_t rate);
  static const runtime::Ref<system::scaleModes::BaseScaleMode>& get_scaleMode() { return scaleMode; }
  static bool get_fullscreen();
  static bool set_fullscreen(bool value);
  static runtime::Ref<platform::display::Stage> get_stage();
  static runtime::Ref<VxState> get_state();

  // Prefixes "http://" unless the URL starts with a web scheme.
  static void openURL(std::string url, const std::string& target = "_blank");

  static const runtime::ClassInfo& staticClass();
  // Static initialisation: defaults and the front ends that need nothing.
  static void staticInit();

 private:
  // Written only through their setters (set_scaleMode applies the mode).
  static inline int32_t drawFramerate = 0;
  static inline runtime::Ref<system::scaleModes::BaseScaleMode> scaleMode;
};

}  // namespace vorn
