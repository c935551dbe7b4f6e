/*
 * Opens the program's window, puts the root sprite on a stage and hands control to the backend
 * with the frame loop. The static methods share one State that the Context keeps. startContext
 * makes the root first; create then opens the window, builds the stage, calls the application's
 * callback and only afterwards starts the loop. Quitting is a flag that exit and requestQuit set
 * and quitting reports.
 */
#include "platform/Lib.h"

#include <cmath>

#include "platform/Context.h"
#include "platform/FrameLoop.h"
#include "platform/PlatformError.h"
#include "platform/backend/Backend.h"
#include "platform/display/LoaderInfo.h"
#include "platform/display/Stage.h"

namespace platform {

struct Lib::State {
  bool hasPackage = false;
  std::string company, file, packageName, version;
  Ref<RootSprite> root;
  Ref<display::Stage> stage;
  bool created = false;
  bool quit = false;
};

Lib::State& Lib::state() { return Context::state<State>(); }

void Lib::startContext() { state().root = make<RootSprite>(); }

void Lib::setPackage(const std::string& company, const std::string& file, const std::string& packageName,
                     const std::string& version) {
  State& s = state();
  s.hasPackage = true;
  s.company = company;
  s.file = file;
  s.packageName = packageName;
  s.version = version;
}

bool Lib::hasPackage() { return state().hasPackage; }
const std::string& Lib::get_company() { return state().company; }
const std::string& Lib::get_file() { return state().file; }
const std::string& Lib::get_packageName() { return state().packageName; }
const std::string& Lib::get_version() { return state().version; }

void Lib::create(const std::function<void()>& onLoaded, int32_t width, int32_t height, double frameRate,
                 uint32_t color, uint32_t flags, const std::string& title, const Ref<display::BitmapData>& icon,
                 const Ref<display::Stage>& hostStage) {
  // There is neither an icon nor a host stage in this program; both stay unused.
  (void)icon;
  (void)hostStage;
  State& s = state();
  if (s.created) throw PlatformError("Lib.create: already created");
  // Marked before anything runs, so an onLoaded that calls create again is refused.
  s.created = true;
  // Covers a create without a prior startContext, so the stage always gets a real root as its
  // child.
  if (!s.root) s.root = make<RootSprite>();

  backend::Backend& backend = Context::backend();
  backend::WindowRequest request;
  request.width = width;
  request.height = height;
  // Drops the top byte, so 0xFF112233 is requested as 0x112233; the stage below still receives the
  // full value.
  request.color = color & 0xFFFFFFu;
  request.flags = flags;
  request.title = title;
  backend::Size size = backend.open(request);

  // Takes the size that open returned, which need not be the one requested.
  s.stage = make<display::Stage>(size.width, size.height, frameRate, color);
  s.stage->addChild(s.root);
  if (onLoaded) onLoaded();

  FrameLoop& loop = Context::state<FrameLoop>();
  // The clock is read only after onLoaded returns, so the time spent loading does not count
  // against the first frame.
  loop.start(backend.nowMs());
  backend.run(loop);
}

Ref<RootSprite> Lib::current() { return state().root; }

void Lib::exit() {
  State& s = state();
  if (!s.stage) throw PlatformError("Error : stage can't be accessed until init is called");
  s.quit = true;
}

// Goes through 64 bits because converting a double straight to an int32_t it does not fit is
// undefined. At 2147483648.7 ms the floor is 2147483648, returned as -2147483648.
int32_t Lib::getTimer() {
  double ms = std::floor(Context::backend().nowMs());
  // Low 32 bits, read as signed: conversion of an out-of-range unsigned value is modular in C++20.
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(ms))));
}

Ref<display::Stage> Lib::stage() { return state().stage; }
bool Lib::quitting() { return state().quit; }
void Lib::requestQuit() { state().quit = true; }

}  // namespace platform
