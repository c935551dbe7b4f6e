/*
 * Paints vector shapes into sprites' bitmaps, masks bitmaps by alpha, places objects on the screen
 * and starts fades and flickers. A shape takes one path: beginDraw clears the canvas and sets
 * stroke and fill, the routine adds its geometry, and endDraw closes the fill and has
 * updateSpriteGraphic copy the result into the sprite's pixels. The canvas is shared, so one shape
 * must be finished before the next begins. Filling and masking work on bitmaps directly and leave
 * the canvas alone. Fades hand a function to a tween, which sets the alpha through alphaTween.
 */
#include "vorn/util/VxSpriteUtil.h"

#include <algorithm>

#include "platform/display/BitmapData.h"
#include "platform/display/BitmapDataChannel.h"
#include "runtime/Number.h"
#include "vorn/VxG.h"
#include "vorn/VxObject.h"
#include "vorn/VxSprite.h"
#include "vorn/effects/VxFlicker.h"
#include "vorn/math/VxPoint.h"
#include "vorn/system/VxAssets.h"
#include "vorn/system/layer/TileSheetData.h"
#include "vorn/tweens/VxTween.h"
#include "vorn/util/loaders/CachedGraphics.h"
#include "runtime/NativeFunction.h"
#include "runtime/Reflect.h"

namespace vorn::util {

using platform::display::BitmapData;
using platform::display::BitmapDataChannel;
using platform::geom::Point;
using platform::geom::Rectangle;
using runtime::Dynamic;
using runtime::Ref;

namespace {

// Splits an ARGB colour for the canvas, which takes colour and opacity apart: 0x80FF0000 becomes
// 0xFF0000 here and 128 / 255, about 0.5, in alphaOf.
uint32_t rgb(uint32_t argb) { return argb & 0xFFFFFF; }
double alphaOf(uint32_t argb) { return (argb >> 24) / 255.0; }

// A source or mask as a bitmap: an asset id is loaded (never cached), an
// image class instantiated, a bitmap copied unless told to take it as it is.
Ref<BitmapData> resolveBitmap(const Dynamic& graphic, bool copyBitmap) {
  if (graphic.kind() == Dynamic::Kind::String) return system::VxAssets::getBitmapData(graphic.asString());
  if (const runtime::ClassInfo* cls = graphic.asClass()) {
    // A class that cannot be instantiated gives null, which alphaMask treats like an unusable
    // source.
    if (!cls->canCreate()) return nullptr;
    const Ref<runtime::Object> instance = cls->createInstance();
    // The new instance may be a bitmap itself or an object that holds one in its bitmapData field.
    if (Ref<BitmapData> bitmap = std::dynamic_pointer_cast<BitmapData>(instance)) return bitmap;
    return runtime::hasField(instance, "bitmapData") ? runtime::getField(instance, "bitmapData").as<BitmapData>()
                                                     : nullptr;
  }
  // Only this branch looks at copyBitmap; a bitmap from an asset id or a class is returned without
  // cloning.
  if (Ref<BitmapData> bitmap = graphic.as<BitmapData>()) return copyBitmap ? bitmap->clone() : bitmap;
  return nullptr;
}

}  // namespace

// Must run before the first shape is drawn, since beginDraw uses flashGfx without a null check.
void VxSpriteUtil::staticInit() {
  staticClass();
  flashGfxSprite = runtime::make<platform::display::Sprite>();
  flashGfx = flashGfxSprite->get_graphics();
}

// Null leaves the canvas without an outline, because beginDraw has just cleared it. The pixel
// hinting and miter defaults are written into the caller's record, but the colour default stays
// local.
void VxSpriteUtil::setLineStyle(LineStyle* lineStyle) {
  if (!lineStyle) return;
  const uint32_t color = lineStyle->color.value_or(0);
  if (!lineStyle->pixelHinting) lineStyle->pixelHinting = false;
  if (!lineStyle->miterLimit) lineStyle->miterLimit = 3;
  flashGfx->lineStyle(lineStyle->thickness, rgb(color), alphaOf(color), *lineStyle->pixelHinting,
                      lineStyle->scaleMode, lineStyle->capsStyle, lineStyle->jointStyle, *lineStyle->miterLimit);
}

void VxSpriteUtil::beginDraw(uint32_t fillColor, LineStyle* lineStyle, FillStyle* fillStyle) {
  flashGfx->clear();
  setLineStyle(lineStyle);
  // A style with hasFill true and no colour gives 0, a fully transparent fill, and not the
  // routine's own colour. With hasFill absent or false the fillColor argument stands.
  if (fillStyle && fillStyle->hasFill.value_or(false)) fillColor = fillStyle->color.value_or(0);
  flashGfx->beginFill(rgb(fillColor), alphaOf(fillColor));
}

VxSpriteUtil::SpriteRef VxSpriteUtil::endDraw(const SpriteRef& sprite, DrawStyle* drawStyle) {
  flashGfx->endFill();
  return updateSpriteGraphic(sprite, drawStyle);
}

VxSpriteUtil::SpriteRef VxSpriteUtil::updateSpriteGraphic(const SpriteRef& sprite, DrawStyle* drawStyle) {
  // A local record takes the place of an absent one, so the code below can read and default its
  // fields without further null checks. It lives until the draw call has used it.
  DrawStyle plain;
  if (!drawStyle) drawStyle = &plain;
  if (!drawStyle->smoothing) drawStyle->smoothing = false;
  // Without a graphic there are no pixels to draw into.
  const Ref<BitmapData> pixels = sprite ? sprite->get_pixels() : nullptr;
  if (!pixels) return sprite;
  pixels->draw(std::static_pointer_cast<platform::display::DisplayObject>(flashGfxSprite), drawStyle->matrix,
               drawStyle->colorTransform, drawStyle->blendMode, drawStyle->clipRect, *drawStyle->smoothing);
  // The bitmap was changed directly, so the sprite is marked for a redraw and the tilesheet's
  // frame copies are dropped; otherwise the old picture could go on showing.
  sprite->dirty = true;
  sprite->get_cachedGraphics()->get_tilesheet()->destroyFrameBitmapDatas();
  return sprite;
}

VxSpriteUtil::SpriteRef VxSpriteUtil::drawLine(const SpriteRef& sprite, double startX, double startY, double endX,
                                               double endY, LineStyle* lineStyle, DrawStyle* drawStyle) {
  LineStyle white;
  white.thickness = 1;
  white.color = 0xFFFFFFFFu;
  // The white default applies only when no style is passed. A caller's style without a colour
  // reads as 0 in setLineStyle, which is transparent, while a missing thickness becomes 1 and is
  // written back to the caller.
  if (!lineStyle) lineStyle = &white;
  if (!lineStyle->thickness) lineStyle->thickness = 1;
  // The fill is fully transparent, so only the stroke leaves a mark.
  beginDraw(0x00000000, lineStyle);
  flashGfx->dedaTo(startX, startY);
  flashGfx->lineTo(endX, endY);
  return endDraw(sprite, drawStyle);
}

VxSpriteUtil::SpriteRef VxSpriteUtil::drawRect(const SpriteRef& sprite, double x, double y, double width,
                                               double height, uint32_t color, LineStyle* lineStyle,
                                               FillStyle* fillStyle, DrawStyle* drawStyle) {
  // Like the other shapes, the geometry has to lie between beginDraw, which would wipe it if
  // called later, and endDraw, which copies it to the sprite.
  beginDraw(color, lineStyle, fillStyle);
  flashGfx->drawRect(x, y, width, height);
  return endDraw(sprite, drawStyle);
}

VxSpriteUtil::SpriteRef VxSpriteUtil::drawRoundRect(const SpriteRef& sprite, double x, double y, double width,
                                                    double height, double ellipseWidth, double ellipseHeight,
                                                    uint32_t color, LineStyle* lineStyle, FillStyle* fillStyle,
                                                    DrawStyle* drawStyle) {
  beginDraw(color, lineStyle, fillStyle);
  flashGfx->drawRoundRect(x, y, width, height, ellipseWidth, ellipseHeight);
  return endDraw(sprite, drawStyle);
}

VxSpriteUtil::SpriteRef VxSpriteUtil::drawCircle(const SpriteRef& sprite, double x, double y, double radius,
                                                 uint32_t color, LineStyle* lineStyle, FillStyle* fillStyle,
                                                 DrawStyle* drawStyle) {
  // Checked here and not left to updateSpriteGraphic, because the defaults below read the sprite's
  // frame size.
  if (!sprite) return sprite;
  // The centre of the frame in the sprite's own pixels (not the world
  // midpoint, which lies off the bitmap for a sprite away from 0, 0).
  if (x == -1) x = sprite->frameWidth * 0.5;
  if (y == -1) y = sprite->frameHeight * 0.5;
  // For a frame of 32 by 20 the defaults give the centre 16, 10 and the radius 10. As -1 stands
  // for the default, it cannot be used as a real centre coordinate.
  if (radius < 1) radius = std::min(sprite->frameWidth, sprite->frameHeight) * 0.5;
  beginDraw(color, lineStyle, fillStyle);
  flashGfx->drawCircle(x, y, radius);
  return endDraw(sprite, drawStyle);
}

VxSpriteUtil::SpriteRef VxSpriteUtil::drawEllipse(const SpriteRef& sprite, double x, double y, double width,
                                                  double height, uint32_t color, LineStyle* lineStyle,
                                                  FillStyle* fillStyle, DrawStyle* drawStyle) {
  // Position and size are passed on as given; unlike in drawCircle, -1 has no special meaning.
  beginDraw(color, lineStyle, fillStyle);
  flashGfx->drawEllipse(x, y, width, height);
  return endDraw(sprite, drawStyle);
}

VxSpriteUtil::SpriteRef VxSpriteUtil::drawTriangle(const SpriteRef& sprite, double x, double y, double height,
                                                   uint32_t color, LineStyle* lineStyle, FillStyle* fillStyle,
                                                   DrawStyle* drawStyle) {
  beginDraw(color, lineStyle, fillStyle);
  // With x 10, y 20 and height 8 the path runs from the apex 14, 20 to 18, 28, then 10, 28 and
  // back to the apex. The last line is needed for the outline to have its third side.
  flashGfx->dedaTo(x + height / 2, y);
  flashGfx->lineTo(x + height, y + height);
  flashGfx->lineTo(x, y + height);
  flashGfx->lineTo(x + height / 2, y);
  return endDraw(sprite, drawStyle);
}

VxSpriteUtil::SpriteRef VxSpriteUtil::drawPolygon(const SpriteRef& sprite, Points& vertices, uint32_t color,
                                                  LineStyle* lineStyle, FillStyle* fillStyle,
                                                  DrawStyle* drawStyle) {
  if (vertices.empty()) return sprite;
  beginDraw(color, lineStyle, fillStyle);
  // Held by a reference of its own, since erase removes the list's entry. The caller's list is one
  // vertex shorter afterwards, so it must be refilled before it is used for the same shape again.
  const Ref<math::VxPoint> first = vertices.front();
  vertices.erase(vertices.begin());
  if (first) flashGfx->dedaTo(first->x, first->y);
  // Null vertices are skipped, which joins their neighbours directly. No line back to the first
  // vertex is added here, unlike in drawTriangle.
  for (const Ref<math::VxPoint>& p : vertices)
    if (p) flashGfx->lineTo(p->x, p->y);
  return endDraw(sprite, drawStyle);
}

VxSpriteUtil::SpriteRef VxSpriteUtil::fill(const SpriteRef& sprite, uint32_t fillColor) {
  // Without a graphic there are no pixels to fill; leave the sprite alone
  // rather than reach through a null bitmap.
  Ref<BitmapData> pixels = sprite ? sprite->get_pixels() : nullptr;
  if (!pixels) return sprite;
  // Covers the whole bitmap and not just the current frame, so every frame of an animated sprite
  // takes the colour.
  pixels->fillRect(pixels->get_rect(), fillColor);
  // A sprite whose frame pixels are the bitmap itself already shows the change.
  if (pixels != sprite->framePixels) sprite->dirty = true;
  sprite->get_cachedGraphics()->get_tilesheet()->destroyFrameBitmapDatas();
  return sprite;
}

VxSpriteUtil::SpriteRef VxSpriteUtil::alphaMask(const SpriteRef& output, const Dynamic& source, const Dynamic& mask) {
  // The source is copied because copyChannel writes into it; the mask is only read, so it can be
  // used as it is.
  const Ref<BitmapData> data = resolveBitmap(source, true);
  if (!data) return nullptr;
  const Ref<BitmapData> maskData = resolveBitmap(mask, false);
  if (!maskData) return nullptr;
  // Only alpha is replaced, so the colours stay those of the source. The rectangle has the
  // source's size and starts at the top left corner of both bitmaps.
  data->copyChannel(maskData, Rectangle{0, 0, static_cast<double>(data->get_width()),
                                        static_cast<double>(data->get_height())},
                    Point{}, BitmapDataChannel::ALPHA, BitmapDataChannel::ALPHA);
  // A null output is returned as null, just as an unusable source or mask is, so callers cannot
  // tell these cases apart by the result.
  if (output) output->set_pixels(data);
  return output;
}

VxSpriteUtil::SpriteRef VxSpriteUtil::alphaMaskVxSprite(const SpriteRef& sprite, const SpriteRef& mask,
                                                        const SpriteRef& output) {
  if (!sprite || !mask || !output) return output;
  // Done before the pixels are fetched, so that the mask is applied to what the sprite holds after
  // its frame has been calculated.
  sprite->calcFrame(true);
  const Ref<BitmapData> pixels = sprite->get_pixels();
  const Ref<BitmapData> maskPixels = mask->get_pixels();
  if (!pixels || !maskPixels) return output;
  // Working on a clone keeps the mask out of the source sprite's bitmap, which other sprites may
  // share.
  const Ref<BitmapData> data = pixels->clone();
  data->copyChannel(maskPixels, Rectangle{0, 0, sprite->get_width(), sprite->get_height()}, Point{},
                    BitmapDataChannel::ALPHA, BitmapDataChannel::ALPHA);
  output->set_pixels(data);
  return output;
}

VxSpriteUtil::SpriteRef VxSpriteUtil::screenWrap(const SpriteRef& sprite, bool left, bool right, bool top,
                                                 bool bottom) {
  // A sprite with a 16 pixel frame wraps once its x is -16 or less. The else matters: without it,
  // a sprite just placed at VxG::width would meet the second test and be sent on to 0 in the same
  // call.
  if (left && sprite->get_x() + sprite->frameWidth <= 0)
    sprite->set_x(VxG::width);
  else if (right && sprite->get_x() >= VxG::width)
    sprite->set_x(0);
  if (top && sprite->get_y() + sprite->frameHeight <= 0)
    sprite->set_y(VxG::height);
  else if (bottom && sprite->get_y() >= VxG::height)
    sprite->set_y(0);
  return sprite;
}

VxSpriteUtil::SpriteRef VxSpriteUtil::bound(const SpriteRef& sprite, double minX, double maxX, double minY,
                                            double maxY) {
  if (maxX <= 0) maxX = VxG::width;
  if (maxY <= 0) maxY = VxG::height;
  // The limits apply to the sprite's top left corner, so the frame size is taken off. With a limit
  // of 640 and a 32 pixel frame the largest x is 608; with a limit of 20 it is -12, which then
  // wins over a minimum of 0.
  maxX -= sprite->frameWidth;
  maxY -= sprite->frameHeight;
  // The maximum wins when the box is narrower than the sprite.
  double x = std::max(minX, sprite->get_x());
  if (x > maxX) x = maxX;
  double y = std::max(minY, sprite->get_y());
  if (y > maxY) y = maxY;
  sprite->set_x(x);
  sprite->set_y(y);
  return sprite;
}

void VxSpriteUtil::space(const std::vector<ObjectRef>& objects, int32_t startX, int32_t startY,
                         int32_t horizontalSpacing, int32_t verticalSpacing) {
  // A null entry is skipped but still uses up its place, leaving a gap in the row. With startX 10
  // and a spacing of 20, object 3 stands at x 70 whether or not object 2 exists.
  const std::size_t count = objects.size();
  for (std::size_t i = 0; i < count; ++i) {
    const int32_t n = static_cast<int32_t>(i);
    // Integer arithmetic that wraps, as the engine's Ints do.
    const int32_t x = runtime::toInt(static_cast<double>(static_cast<int64_t>(startX) + int64_t{n} * horizontalSpacing));
    // The product is formed in 64 bits because overflow of a signed 32-bit value is undefined in
    // C++; toInt then brings the result back to 32 bits.
    const int32_t y = runtime::toInt(static_cast<double>(static_cast<int64_t>(startY) + int64_t{n} * verticalSpacing));
    if (!objects[i]) continue;
    objects[i]->set_x(x);
    objects[i]->set_y(y);
  }
}

VxSpriteUtil::ObjectRef VxSpriteUtil::screenCenter(const ObjectRef& object, bool xAxis, bool yAxis) {
  // Half the object's width is taken off so that its middle, not its left edge, meets the
  // screen's: 640 and 100 give 270. An axis switched off keeps its coordinate.
  if (xAxis) object->set_x(VxG::width * 0.5 - object->get_width() * 0.5);
  if (yAxis) object->set_y(VxG::height * 0.5 - object->get_height() * 0.5);
  return object;
}

VxSpriteUtil::ObjectRef VxSpriteUtil::flicker(const ObjectRef& object, double duration, double interval,
                                              bool endVisibility, bool forceRestart,
                                              FlickerCallback completionCallback, FlickerCallback progressCallback) {
  // The flicker effect does the work and keeps the state that isFlickering asks about; the object
  // is returned only so that calls can be chained.
  effects::VxFlicker::flicker(object, duration, interval, endVisibility, forceRestart, std::move(completionCallback),
                              std::move(progressCallback));
  return object;
}

bool VxSpriteUtil::isFlickering(const ObjectRef& object) { return effects::VxFlicker::isFlickering(object); }

VxSpriteUtil::ObjectRef VxSpriteUtil::stopFlickering(const ObjectRef& object) {
  effects::VxFlicker::stopFlickering(object);
  return object;
}

namespace {

// One fade: the tween writes the sprite's alpha through its setter.
void startFade(const VxSpriteUtil::SpriteRef& sprite, double to, double duration,
               const VxSpriteUtil::TweenComplete& onComplete) {
  // Stays null when there is no completion callback.
  Ref<runtime::Record> options;
  if (onComplete) {
    options = runtime::make<runtime::Record>();
    options->set("complete", runtime::functionValue(onComplete));
  }
  // Starts from the alpha the sprite has now, so a fade begun halfway does not jump. The function
  // captures the reference by value, which keeps the sprite alive for as long as the tween holds
  // it.
  tweens::VxTween::num(sprite->get_alpha(), to, duration, options,
                       tweens::VxTween::TweenFunction([sprite](double f) { VxSpriteUtil::alphaTween(sprite, f); }));
}

}  // namespace

VxSpriteUtil::SpriteRef VxSpriteUtil::fadeIn(const SpriteRef& sprite, double duration, std::optional<bool> resetAlpha,
                                             TweenComplete onComplete) {
  // Must come before startFade, which reads the current alpha as its starting point. Without the
  // reset, a sprite already at alpha 1 is tweened from 1 to 1 and shows no change.
  if (resetAlpha.value_or(false)) sprite->set_alpha(0);
  startFade(sprite, 1, duration, onComplete);
  return sprite;
}

VxSpriteUtil::SpriteRef VxSpriteUtil::fadeOut(const SpriteRef& sprite, double duration, TweenComplete onComplete) {
  // Changes the alpha alone; the sprite is not hidden or removed here when it reaches 0.
  startFade(sprite, 0, duration, onComplete);
  return sprite;
}

void VxSpriteUtil::alphaTween(const SpriteRef& sprite, double f) { sprite->set_alpha(f); }

}  // namespace vorn::util
