/*
 * Runs a camera: it follows a target, keeps the scroll within bounds, steps flash, fade and shake,
 * and gathers tiles into draw batches. update moves the scroll first and then the effects. For
 * drawing, getDrawStackItem hands out batches, render sends them to the canvas, and clearDrawStack
 * returns them to a pool that all cameras share. The canvas sits inside flashSprite, shifted by
 * half its size, so scaling and turning flashSprite works about the centre of the view. init must
 * come first, since most methods use its points and sprites without a check.
 */
#include "vorn/VxCamera.h"

#include <algorithm>
#include <limits>

#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/VxObject.h"
#include "vorn/VxSprite.h"
#include "vorn/system/layer/TileSheetExt.h"
#include "vorn/math/VxMath.h"
#include "vorn/math/VxRandom.h"
#include "vorn/system/frontEnds/CameraFrontEnd.h"
#include "vorn/util/loaders/CachedGraphics.h"

namespace vorn {

using math::VxPoint;
using math::VxRect;
using platform::display::Tilesheet;
using runtime::Ref;

namespace {

// A flash or fade this long ends at its first update.
constexpr double kMinDuration = std::numeric_limits<double>::denorm_min();

// The lead applies to sprites only.
bool isSprite(const VxObject& object) { return dynamic_cast<const VxSprite*>(&object) != nullptr; }

// Called through a copy: the callback may start a new effect and replace it.
void finish(const VxCamera::Complete& callback) {
  VxCamera::Complete copy = callback;
  copy();
}

}  // namespace

void VxCamera::init(int32_t x_, int32_t y_, int32_t width_, int32_t height_, double zoom_) {
  VxBasic::init();
  _scrollTarget = VxPoint::get();
  x = x_;
  y = y_;
  // On a new camera the canvas is still null, so both setters only store the size; the centring
  // and the scroll rectangle are done below.
  set_width(width_ > 0 ? width_ : VxG::width);
  set_height(height_ > 0 ? height_ : VxG::height);
  scroll = VxPoint::get();
  followLead = VxPoint::get();
  targetOffset = VxPoint::get();
  _point = VxPoint::get();
  _flashOffset = VxPoint::get();
  canvas = runtime::make<platform::display::Sprite>();
  canvas->set_x(-width * 0.5);
  canvas->set_y(-height * 0.5);
  flashSprite = runtime::make<platform::display::Sprite>();
  // Needs flashSprite and _flashOffset, which setScale writes to. The offset below uses zoom, not
  // zoom_, because a zoom of 0 has become defaultZoom by then. For a width of 640 at zoom 2 the
  // offset is 640, which cancels the canvas's scaled shift of -640 and puts the view's left edge
  // at x.
  set_zoom(zoom_);
  _flashOffset->set(width * 0.5 * zoom, height * 0.5 * zoom);
  placeFlashSprite();
  flashSprite->addChild(canvas);
  _flashRect = platform::geom::Rectangle{0, 0, static_cast<double>(width), static_cast<double>(height)};
  _flashPoint = platform::geom::Point{};
  _fxShakeOffset = VxPoint::get();
  _fxShakeDirection = VxCameraShakeDirection::BOTH_AXES;
  canvas->set_scrollRect(platform::geom::Rectangle{0, 0, static_cast<double>(width), static_cast<double>(height)});
  // One batch exists from here until destroy, so getDrawStackItem can use _currentStackItem
  // without a null check.
  _headOfDrawStack = runtime::make<DrawStackItem>();
  _currentStackItem = _headOfDrawStack;
  bgColor = VxG::cameras ? VxG::cameras->get_bgColor() : 0xFF000000u;
}

void VxCamera::placeFlashSprite() {
  flashSprite->set_x(x + _flashOffset->x);
  flashSprite->set_y(y + _flashOffset->y);
}

void VxCamera::destroy() {
  if (flashSprite && canvas && canvas->get_parent() == flashSprite) flashSprite->removeChild(canvas);
  if (canvas) canvas->removeChildren();
  canvas = nullptr;
  if (_headOfDrawStack) {
    // Sends the batches after the head to the shared pool. The head is never pooled, so it is
    // disposed of separately.
    clearDrawStack();
    _headOfDrawStack->dispose();
  }
  _headOfDrawStack = nullptr;
  _currentStackItem = nullptr;
  if (scroll) scroll->put();
  if (targetOffset) targetOffset->put();
  if (deadzone) deadzone->put();
  scroll = nullptr;
  targetOffset = nullptr;
  deadzone = nullptr;
  target = nullptr;
  // A null flashSprite is how update and updateShake learn that a callback destroyed the camera.
  flashSprite = nullptr;
  _flashRect = platform::geom::Rectangle{};
  _flashPoint = platform::geom::Point{};
  _fxFlashComplete = nullptr;
  _fxFadeComplete = nullptr;
  _fxShakeComplete = nullptr;
  _fxShakeOffset = nullptr;
  VxBasic::destroy();
}

void VxCamera::update() {
  // Following comes before bounding: updateFollow may push the scroll past the limits, and
  // updateScroll brings it back within the same update.
  if (target) updateFollow();
  updateScroll();
  updateFlash();
  // A completion callback may have destroyed the camera: nothing is left to advance.
  if (!flashSprite) return;
  updateFade();
  if (!flashSprite) return;
  updateShake();
}

// ---- draw batches

Ref<VxCamera::DrawStackItem> VxCamera::getDrawStackItem(const Ref<util::loaders::CachedGraphics>& graphics,
                                                        bool colored, int32_t blending, bool antialiasing_) {
  // Only the latest batch is considered for reuse, which keeps tiles in the order they were asked
  // for: graphics A, B, A give three batches, not two. An uninitialized batch is the empty head,
  // which is filled in place.
  Ref<DrawStackItem> current = _currentStackItem;
  if (!current->initialized) {
    _headOfDrawStack = current;
  } else if (current->graphics == graphics && current->colored == colored && current->blending == blending &&
             current->antialiasing == antialiasing_) {
    return current;
  } else {
    Ref<DrawStackItem> item;
    if (_storageHead) {
      item = _storageHead;
      _storageHead = item->next;
      // Cuts the link into the pool; otherwise render would walk on from this batch into the
      // pooled ones.
      item->next = nullptr;
    } else {
      item = runtime::make<DrawStackItem>();
    }
    current->next = item;
    _currentStackItem = item;
    current = item;
  }
  current->graphics = graphics;
  current->antialiasing = antialiasing_;
  current->colored = colored;
  current->blending = blending;
  current->initialized = true;
  return current;
}

void VxCamera::clearDrawStack() {
  if (!_headOfDrawStack) return;
  Ref<DrawStackItem> item = _headOfDrawStack->next;
  while (item) {
    // next is read after the reset, so reset must leave it alone, and it is saved before being
    // pointed at the pool. A head followed by A and B leaves the pool as B, A and then the older
    // items.
    item->reset();
    Ref<DrawStackItem> following = item->next;
    item->next = _storageHead;
    _storageHead = item;
    item = following;
  }
  _headOfDrawStack->reset();
  _headOfDrawStack->next = nullptr;
  _currentStackItem = _headOfDrawStack;
}

void VxCamera::render() {
  if (!_headOfDrawStack || !canvas) return;
  const Ref<platform::display::Graphics>& target_ = canvas->get_graphics();
  for (DrawStackItem* item = _headOfDrawStack.get(); item; item = item->next.get()) {
    // getDrawStackItem only fills in a batch's settings, so a batch may have no tile data yet;
    // such a batch is not counted as a draw call.
    if (item->position <= 0 || !item->graphics) continue;
    // The flags tell drawTiles how drawData is laid out, so they must agree with what was written
    // for a colored or a plain batch.
    int32_t flags = (item->colored ? Tilesheet::TILE_TRANS_2x2 | Tilesheet::TILE_ALPHA | Tilesheet::TILE_RGB
                                   : Tilesheet::TILE_TRANS_2x2 | Tilesheet::TILE_ALPHA) |
                    item->blending;
    item->graphics->get_tilesheet()->tileSheet->drawTiles(target_, item->drawData,
                                                          antialiasing || item->antialiasing, flags, item->position);
    ++system::layer::TileSheetExt::DRAWCALLS;
  }
}

// ---- scroll and follow

void VxCamera::updateScroll() {
  // The limits apply to the far edge of the view while scroll is its near edge: with maxScrollX
  // 1000 and width 640, scroll->x stops at 360. An unset limit stays unset.
  std::optional<double> maxX, maxY;
  if (maxScrollX) maxX = *maxScrollX - width;
  if (maxScrollY) maxY = *maxScrollY - height;
  scroll->set(math::VxMath::bound(scroll->x, minScrollX, maxX), math::VxMath::bound(scroll->y, minScrollY, maxY));
}

void VxCamera::updateFollow() {
  if (!deadzone) {
    target->getMidpoint(_point);
    _point->addPoint(targetOffset);
    scroll->set(_point->x - width * 0.5, _point->y - height * 0.5);
    return;
  }
  double tx = target->get_x() + targetOffset->x;
  double ty = target->get_y() + targetOffset->y;
  // Moves by whole screens, at most one per axis in an update: with width 640 and both scrolls at
  // 0, a target at 650 sets _scrollTarget->x to 640.
  if (style == VxCameraFollowStyle::SCREEN_BY_SCREEN) {
    if (tx > scroll->x + width)
      _scrollTarget->set_x(_scrollTarget->x + width);
    else if (tx < scroll->x)
      _scrollTarget->set_x(_scrollTarget->x - width);
    if (ty > scroll->y + height)
      _scrollTarget->set_y(_scrollTarget->y + height);
    else if (ty < scroll->y)
      _scrollTarget->set_y(_scrollTarget->y - height);
  } else {
    // Moves _scrollTarget just far enough to bring the target back inside the dead zone. With the
    // zone at x 300 and 100 wide, and a target 20 wide at 500, a scroll of 0 is not above 200 but
    // is below 120, so it becomes 120 and the target's right edge meets the zone's at 400.
    double edge = tx - deadzone->x;
    if (_scrollTarget->x > edge) _scrollTarget->set_x(edge);
    edge = tx + target->get_width() - deadzone->x - deadzone->width;
    if (_scrollTarget->x < edge) _scrollTarget->set_x(edge);
    edge = ty - deadzone->y;
    if (_scrollTarget->y > edge) _scrollTarget->set_y(edge);
    edge = ty + target->get_height() - deadzone->y - deadzone->height;
    if (_scrollTarget->y < edge) _scrollTarget->set_y(edge);
  }
  if (isSprite(*target)) {
    // The first update after follow has no earlier position, so the lead adds nothing. Later, a
    // target that moved 5 with a lead of 2 pushes _scrollTarget 10 further.
    if (!_lastTargetPosition) _lastTargetPosition = VxPoint::get(target->get_x(), target->get_y());
    _scrollTarget->set(_scrollTarget->x + (target->get_x() - _lastTargetPosition->x) * followLead->x,
                       _scrollTarget->y + (target->get_y() - _lastTargetPosition->y) * followLead->y);
    _lastTargetPosition->set(target->get_x(), target->get_y());
  }
  if (followLerp == 0) {
    scroll->copyFrom(_scrollTarget);
    return;
  }
  // The elapsed time cancels out, so each update covers 1 / (followLerp + 1) of the remaining
  // distance: half for a lerp of 1, a quarter for 3.
  double e = VxG::elapsed;
  double divisor = followLerp * e + e;
  // A step of no time (or a lerp of -1) would give 0 / 0 and make the scroll
  // NaN for good: the scroll stays where it is.
  if (divisor == 0) return;
  scroll->set(scroll->x + (_scrollTarget->x - scroll->x) * e / divisor,
              scroll->y + (_scrollTarget->y - scroll->y) * e / divisor);
}

void VxCamera::follow(const Ref<VxObject>& target_, Ref<VxCameraFollowStyle> style_, const Ref<VxPoint>& offset,
                      double lerp) {
  style = style_ ? style_ : VxCameraFollowStyle::LOCKON;
  target = target_;
  followLerp = lerp;
  // Forgets the old target's position, so that changing targets is not taken for a sudden movement
  // by the lead.
  _lastTargetPosition = nullptr;
  double ox = offset ? offset->x : 0, oy = offset ? offset->y : 0;
  double w = width, h = height;
  if (style == VxCameraFollowStyle::LOCKON) {
    // The offset changes the size of the zone and not the point followed, which is targetOffset's
    // part. In a 640 by 480 view a 32 by 32 target gives a zone at 304, 216, raised by a quarter
    // of its height.
    double tw = target ? target->get_width() + ox : 0;
    double th = target ? target->get_height() + oy : 0;
    deadzone = VxRect::get((w - tw) / 2, (h - th) / 2 - th * 0.25, tw, th);
  } else if (style == VxCameraFollowStyle::PLATFORMER) {
    double dw = w / 8 + ox, dh = h / 3 + oy;
    deadzone = VxRect::get((w - dw) / 2, (h - dh) / 2 - dh * 0.25, dw, dh);
  } else if (style == VxCameraFollowStyle::TOPDOWN || style == VxCameraFollowStyle::TOPDOWN_TIGHT) {
    double s = std::max(w, h) * (style == VxCameraFollowStyle::TOPDOWN ? 0.25 : 0.125);
    deadzone = VxRect::get((w - s) / 2, (h - s) / 2, s, s);
  } else if (style == VxCameraFollowStyle::SCREEN_BY_SCREEN) {
    deadzone = VxRect::get(0, 0, w, h);
  } else {
    // Without a dead zone updateFollow keeps the target's midpoint centred.
    deadzone = nullptr;
  }
  if (offset) offset->putWeak();
}

void VxCamera::focusOn(const Ref<VxPoint>& point) {
  scroll->set(point->x - width * 0.5, point->y - height * 0.5);
  point->putWeak();
}

// ---- effects

void VxCamera::flash(uint32_t color_, double duration, Complete onComplete, bool force) {
  if (!force && _fxFlashAlpha > 0) return;
  _fxFlashColor = color_;
  _fxFlashDuration = duration <= 0 ? kMinDuration : duration;
  _fxFlashComplete = std::move(onComplete);
  _fxFlashAlpha = 1;
}

void VxCamera::fade(uint32_t color_, double duration, bool fadeIn, Complete onComplete, bool force) {
  if (!force && _fxFadeAlpha > 0) return;
  _fxFadeColor = color_;
  _fxFadeIn = fadeIn;
  _fxFadeDuration = duration <= 0 ? kMinDuration : duration;
  _fxFadeComplete = std::move(onComplete);
  // updateFade steps only while the alpha is strictly between 0 and 1, so both directions start
  // just inside that range. A finished fade-out stays at 1 and keeps the view covered; a later
  // fade then needs force.
  _fxFadeAlpha = fadeIn ? 0.999999 : kMinDuration;
}

void VxCamera::shake(double intensity, double duration, Complete onComplete, bool force,
                     Ref<VxCameraShakeDirection> direction) {
  if (!direction) direction = VxCameraShakeDirection::BOTH_AXES;
  // A shake counts as running once updateShake has given it an offset; before that, a second call
  // replaces it.
  if (!force && (_fxShakeOffset->x != 0 || _fxShakeOffset->y != 0)) return;
  _fxShakeIntensity = intensity;
  _fxShakeDuration = duration;
  _fxShakeComplete = std::move(onComplete);
  _fxShakeDirection = direction;
  _fxShakeOffset->set(0, 0);
}

void VxCamera::updateFlash() {
  if (_fxFlashAlpha <= 0) return;
  // With kMinDuration any ordinary elapsed time divides to infinity, which takes the alpha below 0
  // in one step.
  _fxFlashAlpha -= VxG::elapsed / _fxFlashDuration;
  if (_fxFlashAlpha <= 0 && _fxFlashComplete) finish(_fxFlashComplete);
}

void VxCamera::updateFade() {
  if (_fxFadeAlpha <= 0 || _fxFadeAlpha >= 1) return;
  if (_fxFadeIn) {
    _fxFadeAlpha -= VxG::elapsed / _fxFadeDuration;
    if (_fxFadeAlpha <= 0) {
      _fxFadeAlpha = 0;
      if (_fxFadeComplete) finish(_fxFadeComplete);
    }
  } else {
    _fxFadeAlpha += VxG::elapsed / _fxFadeDuration;
    if (_fxFadeAlpha >= 1) {
      _fxFadeAlpha = 1;
      if (_fxFadeComplete) finish(_fxFadeComplete);
    }
  }
}

void VxCamera::updateShake() {
  if (_fxShakeDuration <= 0) return;
  _fxShakeDuration -= VxG::elapsed;
  if (_fxShakeDuration <= 0) {
    _fxShakeOffset->set(0, 0);
    if (_fxShakeComplete) finish(_fxShakeComplete);
  } else {
    bool both = _fxShakeDirection == VxCameraShakeDirection::BOTH_AXES;
    // Maps a random draw to both sides of zero: 0 gives minus intensity * width, 0.5 gives 0 and 1
    // gives plus. An intensity of 0.05 at width 640 reaches 32 either way before zoom.
    if (both || _fxShakeDirection == VxCameraShakeDirection::X_AXIS)
      _fxShakeOffset->set_x(
          (math::VxRandom::float_() * _fxShakeIntensity * width * 2 - _fxShakeIntensity * width) * zoom);
    if (both || _fxShakeDirection == VxCameraShakeDirection::Y_AXIS)
      _fxShakeOffset->set_y(
          (math::VxRandom::float_() * _fxShakeIntensity * height * 2 - _fxShakeIntensity * height) * zoom);
  }
  // A callback may have destroyed the camera.
  if (target && flashSprite) placeFlashSprite();
}

void VxCamera::stopFX() {
  // Ends the effects without calling their completion callbacks, then undoes the shift that drawFX
  // gave flashSprite.
  _fxFlashAlpha = 0;
  _fxFadeAlpha = 0;
  _fxShakeDuration = 0;
  _fxShakeOffset->set(0, 0);
  placeFlashSprite();
}

void VxCamera::fill(uint32_t color_, bool blendAlpha, double fxAlpha, Ref<platform::display::Graphics> graphics) {
  (void)blendAlpha;  // no bitmap buffer below the canvas: both paths paint the same
  if (fxAlpha == 0) return;
  if (!graphics) graphics = canvas->get_graphics();
  graphics->beginFill(color_ & 0xFFFFFFu, fxAlpha);
  graphics->drawRect(0, 0, width, height);
  graphics->endFill();
}

void VxCamera::drawFX() {
  if (_fxFlashAlpha > 0) {
    // The top byte is the color's own alpha, and 0 there is taken as opaque, so plain RGB values
    // work. At a flash alpha of 0.5, 0xFFFFFF paints at 0.5 and 0x80FFFFFF at about 0.25.
    double a = static_cast<double>(_fxFlashColor >> 24);
    if (a == 0) a = 255;
    fill(_fxFlashColor & 0xFFFFFFu, true, a * _fxFlashAlpha / 255, canvas->get_graphics());
  }
  if (_fxFadeAlpha > 0) {
    double a = static_cast<double>(_fxFadeColor >> 24);
    if (a == 0) a = 255;
    fill(_fxFadeColor & 0xFFFFFFu, true, a * _fxFadeAlpha / 255, canvas->get_graphics());
  }
  if (_fxShakeOffset->x != 0 || _fxShakeOffset->y != 0) {
    flashSprite->set_x(flashSprite->get_x() + _fxShakeOffset->x);
    flashSprite->set_y(flashSprite->get_y() + _fxShakeOffset->y);
  }
}

// ---- geometry

Ref<VxCamera> VxCamera::copyFrom(const Ref<VxCamera>& camera) {
  setScrollBounds(camera->minScrollX, camera->maxScrollX, camera->minScrollY, camera->maxScrollY);
  target = camera->target;
  if (target) {
    if (!camera->deadzone) {
      deadzone = nullptr;
    } else {
      if (!deadzone) deadzone = VxRect::get();
      // Copies the numbers rather than the reference, because destroy calls put on the camera's
      // dead zone and two cameras must not share one.
      deadzone->set(camera->deadzone->x, camera->deadzone->y, camera->deadzone->width, camera->deadzone->height);
    }
  }
  return self<VxCamera>();
}

void VxCamera::setSize(int32_t width_, int32_t height_) {
  set_width(width_);
  set_height(height_);
}

void VxCamera::setPosition(double x_, double y_) {
  x = x_;
  y = y_;
}

void VxCamera::setScrollBoundsRect(double x_, double y_, double width_, double height_, bool updateWorld) {
  if (updateWorld) VxG::worldBounds->set(x_, y_, width_, height_);
  setScrollBounds(x_, x_ + width_, y_, y_ + height_);
}

void VxCamera::setScrollBounds(std::optional<double> minX, std::optional<double> maxX, std::optional<double> minY,
                               std::optional<double> maxY) {
  minScrollX = minX;
  maxScrollX = maxX;
  minScrollY = minY;
  maxScrollY = maxY;
  // Applies the new limits at once instead of waiting for the next update.
  updateScroll();
}

void VxCamera::setScale(double sx, double sy) {
  flashSprite->set_scaleX(sx);
  flashSprite->set_scaleY(sy);
  _flashOffset->set(width / 2.0 * sx, height / 2.0 * sy);
}

// Returns the camera's own scratch point, which the next getScale, or updateFollow without a dead
// zone, overwrites; copy the values to keep them.
Ref<VxPoint> VxCamera::getScale() { return _point->set(flashSprite->get_scaleX(), flashSprite->get_scaleY()); }

int32_t VxCamera::set_width(int32_t value) {
  if (value <= 0) return value;
  width = value;
  if (canvas) {
    // This is a copy of the canvas's rectangle, so the new width takes effect only once it is set
    // again.
    std::optional<platform::geom::Rectangle> rect = canvas->get_scrollRect();
    if (rect) {
      rect->width = value;
      canvas->set_scrollRect(rect);
    }
    _flashOffset->set_x(width * 0.5 * zoom);
    canvas->set_x(-width * 0.5);
  }
  return value;
}

int32_t VxCamera::set_height(int32_t value) {
  if (value <= 0) return value;
  height = value;
  if (canvas) {
    std::optional<platform::geom::Rectangle> rect = canvas->get_scrollRect();
    if (rect) {
      rect->height = value;
      canvas->set_scrollRect(rect);
    }
    _flashOffset->set_y(height * 0.5 * zoom);
    canvas->set_y(-height * 0.5);
  }
  return value;
}

double VxCamera::set_zoom(double value) {
  if (value == 0) value = defaultZoom;
  zoom = value;
  setScale(zoom, zoom);
  return zoom;
}

double VxCamera::set_alpha(double value) {
  alpha = math::VxMath::bound(value, 0.0, 1.0);
  canvas->set_alpha(value);
  return value;
}

double VxCamera::set_angle(double value) {
  angle = value;
  flashSprite->set_rotation(value);
  return value;
}

uint32_t VxCamera::set_color(uint32_t value) {
  color = value & 0xFFFFFFu;
  // Starts from the current transform so that only the three color multipliers change. 0xFF8000
  // gives 1, about 0.5 and 0.
  platform::geom::ColorTransform transform = canvas->colorTransform();
  transform.redMultiplier = (color >> 16) / 255.0;
  transform.greenMultiplier = ((color >> 8) & 0xFF) / 255.0;
  transform.blueMultiplier = (color & 0xFF) / 255.0;
  canvas->setColorTransform(transform);
  return value;
}

bool VxCamera::set_antialiasing(bool value) {
  antialiasing = value;
  return value;
}

void VxCamera::staticInit() {
  staticClass();
  DrawStackItem::staticClass();  // batch items are found by name too
  defaultZoom = 1;
  defaultCameras = nullptr;
  // The pool is static and outlives the cameras, so a repeated start-up has to empty it.
  // defaultCameras stays null until it is set, which VxBasic::get_camera allows for.
  DrawStackItem::dropChain(std::move(_storageHead));
  _storageHead = nullptr;
}

}  // namespace vorn
