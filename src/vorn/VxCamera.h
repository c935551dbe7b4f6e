#pragma once
// A view onto the game world: a rectangle of the game's display that shows the
// world from `scroll`, enlarged by `zoom`, optionally following a target inside
// a deadzone (with lead and smoothing) and clamped to scroll bounds. It runs
// the flash, fade and shake effects and owns the draw batches that every
// drawing object appends its quad records to during a frame.
//
// Display: `flashSprite` sits at the view's centre and carries zoom and angle,
// so both act about the centre; `canvas`, its only child, is offset by half the
// view and clipped to it, and everything the camera draws goes into its
// vector graphics in view pixels.

#include <cstdint>
#include <optional>

#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Callback.h"
#include "vorn/VxBasic.h"
#include "vorn/VxCameraFollowStyle.h"
#include "vorn/VxCameraShakeDirection.h"
#include "vorn/system/layer/DrawStackItem.h"
#include "vorn/math/VxPoint.h"
#include "vorn/math/VxRect.h"

namespace vorn::util::loaders {
class CachedGraphics;
}

namespace vorn {

class VxObject;

class VxCamera : public VxBasic {
  VORN_CLASS()
 public:
  using Complete = runtime::Callback<void()>;
  using DrawStackItem = system::layer::DrawStackItem;

  // Zoom of cameras made with zoom 0; set by VxG::init.
  static inline double defaultZoom = 1;
  // The camera list's array, shared by reference (objects without cameras
  // of their own draw to it).
  static inline runtime::Ref<CameraList> defaultCameras;

  double x = 0;
  double y = 0;
  runtime::Ref<VxCameraFollowStyle> style;
  runtime::Ref<VxObject> target;
  runtime::Ref<math::VxPoint> targetOffset;
  double followLerp = 0;
  // In view pixels; the target may move inside it without scrolling.
  runtime::Ref<math::VxRect> deadzone;
  // World pixels; empty means unbounded on that side.
  std::optional<double> minScrollX, maxScrollX, minScrollY, maxScrollY;
  // The world position shown at the view's top-left.
  runtime::Ref<math::VxPoint> scroll;
  uint32_t bgColor = 0xFF000000u;
  bool useBgAlphaBlending = false;
  runtime::Ref<platform::display::Sprite> flashSprite;
  bool pixelPerfectRender = true;
  runtime::Ref<math::VxPoint> followLead;
  runtime::Ref<platform::display::Sprite> canvas;

  // A width or height of 0 or less takes the game's; zoom 0 takes defaultZoom.
  void init(int32_t x = 0, int32_t y = 0, int32_t width = 0, int32_t height = 0, double zoom = 0);

  void destroy() override;
  void update() override;

  // The batch to append records to now: the current one when it matches all
  // four settings, otherwise a further one linked after it.
  virtual runtime::Ref<DrawStackItem> getDrawStackItem(const runtime::Ref<util::loaders::CachedGraphics>& graphics,
                                                       bool colored, int32_t blending, bool antialiasing = false);
  virtual void clearDrawStack();
  // Hands each non-empty batch to its tile sheet in one call.
  virtual void render();
  virtual void updateScroll();
  virtual void updateFollow();
  virtual void updateFlash();
  virtual void updateFade();
  virtual void updateShake();
  virtual void follow(const runtime::Ref<VxObject>& target, runtime::Ref<VxCameraFollowStyle> style = nullptr,
                      const runtime::Ref<math::VxPoint>& offset = nullptr, double lerp = 0);
  virtual void focusOn(const runtime::Ref<math::VxPoint>& point);
  virtual void flash(uint32_t color = 0xFFFFFFFFu, double duration = 1, Complete onComplete = nullptr,
                     bool force = false);
  virtual void fade(uint32_t color = 0xFF000000u, double duration = 1, bool fadeIn = false,
                    Complete onComplete = nullptr, bool force = false);
  virtual void shake(double intensity = 0.05, double duration = 0.5, Complete onComplete = nullptr, bool force = true,
                     runtime::Ref<VxCameraShakeDirection> direction = nullptr);
  virtual void stopFX();
  virtual runtime::Ref<VxCamera> copyFrom(const runtime::Ref<VxCamera>& camera);
  // Paints the colour's RGB over the view; null graphics means the canvas's.
  virtual void fill(uint32_t color, bool blendAlpha = true, double fxAlpha = 1,
                    runtime::Ref<platform::display::Graphics> graphics = nullptr);
  virtual void drawFX();
  virtual void setSize(int32_t width, int32_t height);
  virtual void setPosition(double x = 0, double y = 0);
  virtual void setScrollBoundsRect(double x = 0, double y = 0, double width = 0, double height = 0,
                                   bool updateWorld = false);
  virtual void setScrollBounds(std::optional<double> minX, std::optional<double> maxX, std::optional<double> minY,
                               std::optional<double> maxY);
  virtual void setScale(double x, double y);
  // The same point object every time.
  virtual runtime::Ref<math::VxPoint> getScale();
  virtual int32_t set_width(int32_t value);
  virtual int32_t set_height(int32_t value);
  virtual double set_zoom(double value);
  virtual double set_alpha(double value);
  virtual double set_angle(double value);
  virtual uint32_t set_color(uint32_t value);
  virtual bool set_antialiasing(bool value);

  // Readers of the setter-backed fields and of the internal state callers read.
  int32_t get_width() const { return width; }
  int32_t get_height() const { return height; }
  double get_zoom() const { return zoom; }
  double get_alpha() const { return alpha; }
  double get_angle() const { return angle; }
  uint32_t get_color() const { return color; }
  bool get_antialiasing() const { return antialiasing; }
  const runtime::Ref<math::VxPoint>& get_point() const { return _point; }
  const runtime::Ref<math::VxPoint>& get_flashOffset() const { return _flashOffset; }
  double get_fxFlashAlpha() const { return _fxFlashAlpha; }
  double get_fxFadeAlpha() const { return _fxFadeAlpha; }
  double get_fxShakeIntensity() const { return _fxShakeIntensity; }
  double get_fxShakeDuration() const { return _fxShakeDuration; }
  const runtime::Ref<math::VxPoint>& get_fxShakeOffset() const { return _fxShakeOffset; }
  const runtime::Ref<VxCameraShakeDirection>& get_fxShakeDirection() const { return _fxShakeDirection; }
  const runtime::Ref<DrawStackItem>& get_currentStackItem() const { return _currentStackItem; }
  const runtime::Ref<DrawStackItem>& get_headOfDrawStack() const { return _headOfDrawStack; }
  static const runtime::Ref<DrawStackItem>& get_storageHead() { return _storageHead; }

  static void staticInit();

 protected:
  // Free batch items shared by every camera, linked through `next`.
  static inline runtime::Ref<DrawStackItem> _storageHead;

  // Written only through their setters, which subclasses override, or by the
  // class and its subclasses.
  int32_t width = 0;
  int32_t height = 0;
  double zoom = 0;
  double alpha = 1;
  double angle = 0;
  uint32_t color = 0xFFFFFFFFu;
  bool antialiasing = false;  // smooths every batch of this camera
  // Effect, follow and batch state.
  platform::geom::Rectangle _flashRect;
  platform::geom::Point _flashPoint;
  // From (x, y) to flashSprite's position: half the view, zoomed.
  runtime::Ref<math::VxPoint> _flashOffset;
  uint32_t _fxFlashColor = 0;
  double _fxFlashDuration = 0;
  Complete _fxFlashComplete;
  double _fxFlashAlpha = 0;
  uint32_t _fxFadeColor = 0;
  runtime::Ref<math::VxPoint> _lastTargetPosition;
  runtime::Ref<math::VxPoint> _scrollTarget;
  double _fxFadeDuration = 0;
  bool _fxFadeIn = false;
  Complete _fxFadeComplete;
  double _fxFadeAlpha = 0;
  double _fxShakeIntensity = 0;
  double _fxShakeDuration = 0;
  Complete _fxShakeComplete;
  runtime::Ref<math::VxPoint> _fxShakeOffset;
  runtime::Ref<VxCameraShakeDirection> _fxShakeDirection;
  runtime::Ref<math::VxPoint> _point;
  // The batch handed out last (always the list's tail), and the list's head.
  runtime::Ref<DrawStackItem> _currentStackItem;
  runtime::Ref<DrawStackItem> _headOfDrawStack;

 private:
  // Puts flashSprite back at rest, without the shake displacement.
  void placeFlashSprite();
};

}  // namespace vorn
