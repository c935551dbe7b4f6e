#pragma once
// The application entry: the package information, the window request and,
// once the platform has loaded, the stage settings and the root object.

#include <cstdint>

namespace runtime {
class ClassInfo;
}

class ApplicationMain {
 public:
  ApplicationMain() = delete;

  static constexpr const char* COMPANY = "ZORV";
  static constexpr const char* FILE = "TarroDeda";
  static constexpr const char* PACKAGE_NAME = "org.zorv.tarrozedu";
  static constexpr const char* VERSION = "1.3.5";
  static constexpr int32_t WIDTH = 640;
  static constexpr int32_t HEIGHT = 480;
  static constexpr double FRAME_RATE = 30;
  static constexpr uint32_t BACKGROUND = 0x000000;
  static constexpr const char* TITLE = "Tarro Zedu";

  // Called once by the process entry after every static initialiser; returns
  // when the window's loop ends (at once, headless).
  static void main();
  // The platform's on-loaded call.
  static void onLoaded();
  static uint32_t windowFlags();

  // The members by name, under "ApplicationMain".
  static const runtime::ClassInfo& staticClass();
};
