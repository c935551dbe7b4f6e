#include "platform/backend/sdl/SdlBackend.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <utility>

#include "platform/FrameLoop.h"
#include "platform/FrameWait.h"
#include "platform/Lib.h"
#include "platform/PlatformError.h"
#include "platform/ProcessEntry.h"
#include "platform/display/BitmapData.h"
#include "platform/media/MediaState.h"
#include "platform/backend/sdl/SdlAudioDevice.h"
#include "platform/media/VirtualAudioDevice.h"
#include "platform/storage/SaveFolder.h"
#include "platform/storage/SlotStore.h"
#include "platform/storage/StorageError.h"
#include "platform/utils/Random.h"
#include "runtime/Entry.h"

#if defined(SDL_VIDEO_DRIVER_X11) && defined(VORN_X11)
#include <SDL_syswm.h>
#endif

namespace platform::backend::sdl {

namespace {

// While it lives, the ALSA library (which SDL's sound may load) reports its
// errors to no one instead of printing them, nine lines when there is no
// sound card. Where the library is missing, it does nothing.
class QuietSoundLibrary {
 public:
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  QuietSoundLibrary() {
    library_ = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (library_) setHandler_ = reinterpret_cast<int (*)(Handler)>(dlsym(library_, "snd_lib_error_set_handler"));
    if (setHandler_) setHandler_(&ignore);
  }
  ~QuietSoundLibrary() {
    if (setHandler_) setHandler_(nullptr);  // the library's own again
    if (library_) dlclose(library_);
  }
  QuietSoundLibrary(const QuietSoundLibrary&) = delete;
  QuietSoundLibrary& operator=(const QuietSoundLibrary&) = delete;

 private:
  static void ignore(const char*, int, const char*, int, const char*, ...) {}
  void* library_ = nullptr;
  int (*setHandler_)(Handler) = nullptr;
};

bool isSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// Why no window can be shown, when SDL found no display and fell back to a
// driver that shows nothing, where the game would play on unseen.
std::string noDisplay() {
  if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY"))
    return "no display to open it on: neither DISPLAY nor WAYLAND_DISPLAY is set";
  auto named = [](const char* name) {
    return std::string(name) + (isSet(name) ? "=" + std::string(std::getenv(name)) : " unset");
  };
  return "no display to open it on: none answered (" + named("DISPLAY") + ", " + named("WAYLAND_DISPLAY") + ")";
}

#if defined(SDL_VIDEO_DRIVER_X11) && defined(VORN_X11)
// Xlib's own handler exits through the exit handlers, whose teardown would
// ask the dead display to close the window and wait for its answer for ever.
// Ending at once loses nothing: saves are made on this thread between X
// calls, each written whole to a file of its own and renamed into place, and
// one cut short by a kill leaves only its temporary file, which the next save
// removes.
int displayLost(Display* display) {
  runtime::tellUser(std::string("Display: ") + DisplayString(display) + " went away; the game ends");
  std::fflush(nullptr);
  _exit(ProcessEntry::FAILED);
}
#endif

}  // namespace

SdlBackend::SdlBackend() : random_(utils::Random::deviceSeed()) {
  counterFrequency_ = static_cast<double>(SDL_GetPerformanceFrequency());
  counterOrigin_ = SDL_GetPerformanceCounter();
}

SdlBackend::~SdlBackend() {
  closeAudio();
  input_.closeAll();
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_Quit();
  if (presentLog_) std::fclose(presentLog_);
}

Size SdlBackend::open(const WindowRequest& request) {
  auto fail = [](const std::string& why) -> PlatformError {
    return PlatformError("Lib.create: cannot open the window: " + why);
  };
  // Alt-tab must not minimise a full-screen window.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // A driver asked for by name is taken as it is, one that shows nothing too.
  const bool driverAsked = isSet("SDL_VIDEODRIVER");
  if (!driverAsked && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) throw fail(noDisplay());
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw fail(SDL_GetError());
  sdlStarted_ = true;
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!driverAsked && (driver == "offscreen" || driver == "dummy")) throw fail(noDisplay());
#if defined(SDL_VIDEO_DRIVER_X11) && defined(VORN_X11)
  if (driver == "x11") XSetIOErrorHandler(&displayLost);
#endif
  controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;

  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
  if (request.flags & Lib::RESIZABLE) flags |= SDL_WINDOW_RESIZABLE;
  window_ = SDL_CreateWindow(request.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(1, request.width), std::max(1, request.height), flags);
  if (!window_) throw fail(SDL_GetError());
  color_ = request.color & 0xFFFFFFu;
  if (const char* log = std::getenv("VORN_PRESENT_LOG")) presentLog_ = std::fopen(log, "w");
  const char* forced = std::getenv("VORN_PRESENT");
  const std::string path = forced ? forced : "";
  if (path != "renderer") {
    // The display server's own copy of the window, with no renderer of SDL's
    // behind it (an environment setting of SDL's own still wins).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    surface_ = SDL_GetWindowSurface(window_) != nullptr;
    if (!surface_ && path == "surface")
      runtime::trace(std::string("Window: no window surface, presenting through the renderer: ") + SDL_GetError());
  }
  if (!surface_) {
    Uint32 rendererFlags = SDL_RENDERER_ACCELERATED;
    if (request.flags & Lib::VSYNC) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
    openRenderer(rendererFlags);
    if (!renderer_) throw fail(SDL_GetError());
  }
  SDL_StopTextInput();

  openAudio();

  counterOrigin_ = SDL_GetPerformanceCounter();
  updatePointerScale();
  return drawableSize();
}

void SdlBackend::openRenderer(uint32_t flags) {
  renderer_ = SDL_CreateRenderer(window_, -1, flags);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) return;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) maxTexture_ = Size{info.max_texture_width, info.max_texture_height};
  const Uint8 r = (color_ >> 16) & 0xFF, g = (color_ >> 8) & 0xFF, b = color_ & 0xFF;
  SDL_SetRenderDrawColor(renderer_, r, g, b, 0xFF);
}

Size SdlBackend::drawableSize() const {
  int w = 1, h = 1;
  if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) SDL_GetWindowSizeInPixels(window_, &w, &h);
  return Size{std::max(1, w), std::max(1, h)};
}

void SdlBackend::updatePointerScale() {
  if (!window_) return;
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  Size d = drawableSize();
  input_.setPointerScale(ww > 0 ? static_cast<double>(d.width) / ww : 1.0,
                         wh > 0 ? static_cast<double>(d.height) / wh : 1.0);
}

display::StageDisplayState SdlBackend::windowState() const {
  Uint32 flags = window_ ? SDL_GetWindowFlags(window_) : 0;
  return (flags & SDL_WINDOW_FULLSCREEN) || spreadFull_ ? fullState_ : display::StageDisplayState::NORMAL;
}

double SdlBackend::nowMs() {
  uint64_t ticks = SDL_GetPerformanceCounter() - counterOrigin_;
  return static_cast<double>(ticks) * 1000.0 / counterFrequency_;
}

void SdlBackend::waitUntil(double deadlineMs) {
  FrameWait::until(
      deadlineMs, [this] { return nowMs(); },
      [](double ms) { std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms)); },
      [] { std::this_thread::yield(); });
}

void SdlBackend::run(FrameLoop& loop) {
  while (!loop.finished()) {
    waitUntil(loop.schedule().deadline());
    if (virtualAudio_) virtualAudio_->advanceTo(nowMs());
    loop.iteration();
  }
}

void SdlBackend::pollEvents(std::vector<BackendEvent>& out) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT: {  // close button, SIGINT and SIGTERM
        BackendEvent e;
        e.kind = BackendEvent::Kind::Quit;
        out.push_back(e);
        break;
      }
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_FOCUS_LOST: {
            BackendEvent e;
            e.kind = BackendEvent::Kind::Focus;
            e.gained = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            out.push_back(e);
            break;
          }
          case SDL_WINDOWEVENT_SIZE_CHANGED: {
            // While minimised the stage keeps its last size.
            int rw = 0, rh = 0;
            if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &rw, &rh) != 0)
              SDL_GetWindowSizeInPixels(window_, &rw, &rh);
            if (minimized_ || rw < 1 || rh < 1) break;
            updatePointerScale();
            Size s = drawableSize();
            BackendEvent e;
            e.kind = BackendEvent::Kind::SizeChanged;
            e.width = s.width;
            e.height = s.height;
            e.displayState = windowState();
            out.push_back(e);
            break;
          }
          case SDL_WINDOWEVENT_MINIMIZED:
            minimized_ = true;
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SHOWN:
            minimized_ = false;
            break;
          default:
            break;
        }
        break;
      default:
        input_.translate(event, out);
        break;
    }
  }
}

bool SdlBackend::windowManagerRuns() const {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(VORN_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  // A window manager of today names its window on the root window.
  Display* display = info.info.x11.display;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &after, &data);
  if (data) XFree(data);
  return status == Success && type == XA_WINDOW && count == 1;
#else
  return true;
#endif
}

void SdlBackend::setDisplayState(display::StageDisplayState state) {
  // The first frame does not wait for the window to grow: a switch asked for
  // before it is made right after it is shown.
  if (!presented_) {
    deferredState_ = state;
    return;
  }
  applyDisplayState(state);
}

void SdlBackend::applyDisplayState(display::StageDisplayState state) {
  if (!window_) return;
  bool full = state != display::StageDisplayState::NORMAL;
  if (full) fullState_ = state;
  // On X only a window manager answers the request for full screen. Without
  // one SDL still reports the display's size, and the frame drawn at that size
  // is cut to the window that kept its own (the read-back beyond it is
  // undefined). Spreading the window over the display first makes it cover
  // the screen either way; a window manager then takes it to full screen.
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool x11 = driver && std::string(driver) == "x11";
  bool spread = false;
  if (full && x11 && !spreadFull_ && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN)) {
    SDL_Rect bounds, place;
    const int screen = SDL_GetWindowDisplayIndex(window_);
    if (screen >= 0 && SDL_GetDisplayBounds(screen, &bounds) == 0) {
      SDL_GetWindowPosition(window_, &place.x, &place.y);
      SDL_GetWindowSize(window_, &place.w, &place.h);
      windowed_ = place;
      SDL_SetWindowPosition(window_, bounds.x, bounds.y);
      SDL_SetWindowSize(window_, bounds.w, bounds.h);
      spread = true;
    }
  }
  bool refused = false;
  if (x11 && !windowManagerRuns()) {
    // SDL would wait for an answer that never comes: the spread window is the
    // full screen, and leaving it puts the window back.
    spreadFull_ = full && (spread || spreadFull_);
    refused = full && !spreadFull_;
    if (refused) runtime::tellUser("Full screen: not available (the display's size is unknown); the window stays as it is");
  } else {
    spreadFull_ = false;
    // A refusal leaves the window as it was; the size event that never comes changes nothing.
    refused = SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0;
    if (refused) runtime::tellUser(std::string("Full screen: cannot switch (") + SDL_GetError() + "); the window stays as it is");
  }
  if (windowed_ && (!full || (refused && spread))) {
    SDL_SetWindowSize(window_, windowed_->w, windowed_->h);
    SDL_SetWindowPosition(window_, windowed_->x, windowed_->y);
    windowed_.reset();
  }
}

void SdlBackend::present(const display::BitmapData& frame) {
  if (frame.get_width() < 1 || frame.get_height() < 1 || !frame.data()) return;
  if (surface_)
    presentToSurface(frame);
  else if (renderer_)
    presentToRenderer(frame);
  presented();
}

uint32_t* SdlBackend::frameTarget(int32_t width, int32_t height) {
  target_ = nullptr;
  if (!surface_) return nullptr;
  // SDL makes the surface again after a size change; one of another size or
  // layout takes the frame by copy.
  SDL_Surface* out = SDL_GetWindowSurface(window_);
  if (!out || !out->pixels || out->w != width || out->h != height || out->pitch != width * 4) return nullptr;
  // The frame's own bytes: it is opaque, and the display ignores the top byte.
  const Uint32 format = out->format->format;
  if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return nullptr;
  target_ = out;
  return static_cast<uint32_t*>(out->pixels);
}

void SdlBackend::presentTarget() {
  if (!target_) return;
  if (capture_) capture(target_);
  SDL_UpdateWindowSurface(window_);
  target_ = nullptr;
  presented();
}

void SdlBackend::presented() {
  if (presentLog_) logPresent();
  if (!presented_) {
    presented_ = true;
    if (deferredState_) applyDisplayState(*std::exchange(deferredState_, std::nullopt));
  }
}

void SdlBackend::capture(SDL_Surface* out) {
  captured_.assign(static_cast<size_t>(out->w) * static_cast<size_t>(out->h), 0);
  if (SDL_ConvertPixels(out->w, out->h, out->format->format, out->pixels, out->pitch, SDL_PIXELFORMAT_ARGB8888,
                        captured_.data(), out->w * 4) != 0)
    captured_.clear();
}

void SdlBackend::logPresent() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  std::fprintf(presentLog_, "%lld.%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
  std::fflush(presentLog_);  // read while the program runs
}

void SdlBackend::presentToSurface(const display::BitmapData& frame) {
  // SDL makes the surface again after a size change; until then it is the one it has.
  SDL_Surface* out = SDL_GetWindowSurface(window_);
  if (!out || !out->pixels) return;
  const int w = std::min(frame.get_width(), out->w), h = std::min(frame.get_height(), out->h);
  const uint32_t* pixels = frame.data();
  const int pitch = frame.get_width() * 4;
  // The background around a frame smaller than the window, as the renderer clears it.
  if (frame.get_width() < out->w || frame.get_height() < out->h)
    SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, (color_ >> 16) & 0xFF, (color_ >> 8) & 0xFF, color_ & 0xFF));
  const Uint32 format = out->format->format;
  if (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888) {
    // The same bytes: the frame is opaque, and the display ignores the top byte.
    auto* to = static_cast<uint8_t*>(out->pixels);
    for (int y = 0; y < h; ++y)
      std::memcpy(to + static_cast<std::ptrdiff_t>(y) * out->pitch, pixels + static_cast<std::ptrdiff_t>(y) * frame.get_width(),
                  static_cast<size_t>(w) * 4);
  } else {
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ARGB8888, pixels, pitch, format, out->pixels, out->pitch);
  }
  if (capture_) capture(out);
  SDL_UpdateWindowSurface(window_);
}

void SdlBackend::presentToRenderer(const display::BitmapData& frame) {
  // A frame larger than the renderer's textures shows its top-left part.
  int w = frame.get_width(), h = frame.get_height();
  if (maxTexture_.width > 0) w = std::min(w, maxTexture_.width);
  if (maxTexture_.height > 0) h = std::min(h, maxTexture_.height);
  const uint32_t* pixels = frame.data();
  if (!texture_ || textureSize_.width != w || textureSize_.height != h) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    textureSize_ = texture_ ? Size{w, h} : Size{};
    if (!texture_) return;
  }
  SDL_UpdateTexture(texture_, nullptr, pixels, frame.get_width() * 4);
  SDL_RenderClear(renderer_);
  SDL_Rect dst{0, 0, w, h};
  SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
  if (capture_) {
    Size out = drawableSize();
    captured_.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, captured_.data(), out.width * 4) != 0)
      captured_.clear();
  }
  SDL_RenderPresent(renderer_);
}

void SdlBackend::openAudio() {
  // Neither failure is fatal. Without a device the sound library's own
  // complaints are kept back, and one line says what happens instead.
  std::string why;
  {
    QuietSoundLibrary quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      why = SDL_GetError();
    } else {
      // The default output; SDL converts to what it wants.
      auto output = std::make_unique<SdlAudioDevice>();
      if (output->open(media::MediaState::get().mixer, why)) {
        audio_ = std::move(output);
        virtualAudio_ = nullptr;
        return;
      }
    }
  }
  // A device that keeps time on the real clock, so channels still play, end and complete.
  runtime::tellUser("Sound: no audio device (" + why + "); the game plays silently");
  auto device = std::make_unique<media::VirtualAudioDevice>();
  virtualAudio_ = device.get();
  audio_ = std::move(device);
}

media::AudioDevice& SdlBackend::audio() {
  if (!audio_) {
    auto device = std::make_unique<media::VirtualAudioDevice>();
    virtualAudio_ = device.get();
    audio_ = std::move(device);
  }
  return *audio_;
}

void SdlBackend::closeAudio() {
  if (audio_) audio_->close();
}

storage::SlotStore& SdlBackend::slotStore() {
  if (store_) return *store_;
  if (!noFolder_) {
    if (!Lib::hasPackage()) throw storage::StorageError("SharedObject: no save folder: no package information");
    // Asked once, whatever the answer.
    std::string why;
    if (auto path = storage::SaveFolder::make(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), Lib::get_company(),
                                              Lib::get_file(), why)) {
      store_ = storage::SlotStore::folder(*path);
      return *store_;
    }
    noFolder_ = why;
  }
  throw storage::StorageError("SharedObject: no save folder: " + *noFolder_);
}

double SdlBackend::random01() { return utils::Random::splitmix01(random_); }

void SdlBackend::openURL(const std::string& url) {
  // SDL starts the desktop's handler with the address as one argument; no shell.
  if (SDL_OpenURL(url.c_str()) != 0) runtime::tellUser(std::string("Web address not opened: ") + SDL_GetError());
}

}  // namespace platform::backend::sdl
