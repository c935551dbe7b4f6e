#pragma once
// The program's window and root: package information, the window request,
// the root display object, quitting and the millisecond timer.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/Ref.h"
#include "platform/display/Sprite.h"

namespace platform::display {
class BitmapData;
class LoaderInfo;
class Stage;
}  // namespace platform::display

namespace platform {

// The root display object (Lib::current()): a Sprite that also carries the
// loader information the application entry gives it.
class RootSprite : public display::Sprite {
 public:
  void init() { display::Sprite::init(); }

  const Ref<display::LoaderInfo>& get_loaderInfo() const { return loaderInfo_; }
  void set_loaderInfo(const Ref<display::LoaderInfo>& value) { loaderInfo_ = value; }

 private:
  Ref<display::LoaderInfo> loaderInfo_;
};

class Lib {
 public:
  static constexpr uint32_t RESIZABLE = 4;
  static constexpr uint32_t HARDWARE = 8;  // accepted; rendering is in software
  static constexpr uint32_t VSYNC = 16;
  static constexpr uint32_t ALLOW_SHADERS = 128;  // accepted; no shader exists

  // Company and file name the save folder.
  static void setPackage(const std::string& company, const std::string& file, const std::string& packageName,
                         const std::string& version);
  static bool hasPackage();
  // Empty until setPackage.
  static const std::string& get_company();
  static const std::string& get_file();
  static const std::string& get_packageName();
  static const std::string& get_version();

  // Opens the window, makes the stage with the drawable size, puts current()
  // on it as child 0, calls onLoaded once, then runs the frame loop until
  // quit (headless: returns right after onLoaded; the test drives frames).
  // `icon` and `stage` must be null: there is no icon and no host stage.
  // Errors from onLoaded and from any listener the loop calls escape.
  static void create(const std::function<void()>& onLoaded, int32_t width, int32_t height, double frameRate,
                     uint32_t color, uint32_t flags, const std::string& title,
                     const Ref<display::BitmapData>& icon = nullptr, const Ref<display::Stage>& stage = nullptr);

  // The root display object; exists from Context::start, on the stage from Lib::create.
  static Ref<RootSprite> current();
  // Asks the loop to quit after the current iteration; raises before the stage exists.
  static void exit();
  // Milliseconds since the window opened: floor of the backend clock, low 32
  // bits as a signed value (differences stay right under wrapping arithmetic).
  static int32_t getTimer();

  // Internal: the stage (null before create), the quit flag (set by exit or
  // an OS quit request), and the start-up hook Context::start calls.
  static Ref<display::Stage> stage();
  static bool quitting();
  static void requestQuit();
  static void startContext();

 private:
  struct State;
  static State& state();
};

}  // namespace platform
