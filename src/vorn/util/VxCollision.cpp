/*
 * Decides whether two sprites share a sufficiently opaque pixel on screen and whether a world
 * point hits one, and builds camera walls. The pair test places both frames in screen space,
 * intersects their boxes, turns the overlap into a start corner inside each bitmap and then
 * compares alphas pixel by pixel. Turned or scaled sprites are first painted into pooled canvases,
 * so that the same scan serves both cases. The static points, matrices and rectangles carry values
 * from one step to the next, so the order of the steps matters.
 */
#include "vorn/util/VxCollision.h"

#include <cmath>

#include "runtime/Number.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/VxSprite.h"
#include "vorn/math/VxMath.h"
#include "vorn/math/VxRect.h"
#include "vorn/group/VxTypedGroup.h"
#include "vorn/tile/VxTileblock.h"
#include "vorn/util/VxBitmapDataPool.h"

namespace vorn::util {

using platform::display::BitmapData;
using platform::geom::Matrix;
using platform::geom::Point;
using platform::geom::Rectangle;
using runtime::Ref;
using runtime::toInt;

namespace {

constexpr double kDegToRad = M_PI / 180;

// Alpha of a pixel; 0 outside the bitmap, as the platform's pixel reads give.
inline uint32_t alphaAt(const BitmapData& bitmap, const uint32_t* pixels, int32_t x, int32_t y) {
  if (x < 0 || y < 0 || x >= bitmap.get_width() || y >= bitmap.get_height()) return 0;
  // The row length is the bitmap's own width, which for a pooled canvas can exceed the width asked
  // for.
  return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.get_width()) + x] >> 24;
}

// One sprite of the test: its bitmap and where the overlap starts in it.
struct Block {
  const BitmapData* bitmap = nullptr;
  const uint32_t* pixels = nullptr;
  int32_t left = 0;
  int32_t top = 0;

  // k counts the overlap's pixels row by row: with width 10, k = 23 is column 3 of row 2, counted
  // from left and top. A bitmap without pixel data reads as transparent.
  uint32_t alpha(int32_t k, int32_t width) const {
    if (!pixels) return 0;
    return alphaAt(*bitmap, pixels, left + k % width, top + k / width);
  }
};

bool transformed(const VxSprite& s) { return s.get_angle() != 0 || s.scale->x != 1 || s.scale->y != 1; }

// How far the turned, scaled frame can reach from its pivot: the square of
// twice this side holds it at any angle when the pivot is the frame's centre.
double reach(const VxSprite& s, const Point& center) {
  // An origin of (8, 6) has length 10; with 2 as the larger scale the reach is 20, so the box is
  // 40 by 40.
  return center.length() * std::max(std::fabs(s.scale->x), std::fabs(s.scale->y));
}

// The sprite's frame turned and scaled about its pivot into a pooled canvas
// of the bounds' size, the pivot at the canvas's centre.
Ref<BitmapData> paintTransformed(const VxSprite& s, const Ref<BitmapData>& frame, const Rectangle& bounds) {
  // Order matters: the pivot must sit at (0, 0) while the frame is scaled and turned, and moves to
  // the middle of the canvas afterwards.
  VxCollision::testMatrix.identity();
  VxCollision::testMatrix.translate(-s.origin->x, -s.origin->y);
  VxCollision::testMatrix.scale(s.scale->x, s.scale->y);
  VxCollision::testMatrix.rotate(s.get_angle() * kDegToRad);
  VxCollision::testMatrix.translate(bounds.width * 0.5, bounds.height * 0.5);
  Ref<BitmapData> canvas =
      VxBitmapDataPool::get(toInt(std::floor(bounds.width)), toInt(std::floor(bounds.height)), true, 0u);
  canvas->draw(frame, VxCollision::testMatrix, std::nullopt, std::nullopt, std::nullopt, false);
  return canvas;
}

// Must pass before transformed is called, which reads scale unchecked.
bool usable(const Ref<VxSprite>& s) { return s && s->offset && s->origin && s->scale && s->scrollFactor; }

}  // namespace

void VxCollision::staticInit() {
  staticClass();
  pointA = pointB = centerA = centerB = Point{};
  matrixA = matrixB = testMatrix = Matrix{};
  boundsA = boundsB = Rectangle{};
}

bool VxCollision::pixelPerfectCheck(const Ref<VxSprite>& contact, const Ref<VxSprite>& target,
                                    int32_t alphaTolerance, Ref<VxCamera> camera) {
  // A destroyed sprite has given back its points; it covers nothing.
  if (!usable(contact) || !usable(target)) return false;
  // A NaN angle counts as turned, as any angle other than 0 does.
  const bool turned = transformed(*contact) || transformed(*target);
  if (!camera) camera = VxG::camera;
  if (!camera || !camera->scroll) return false;

  // World x 150 with scroll 40, scroll factor 0.5 and offset 2 lands at 150 - 20 - 2 = 128.
  const auto screen = [&camera](const VxSprite& s, Point& p) {
    p.setTo(s.get_x() - toInt(camera->scroll->x * s.scrollFactor->x) - s.offset->x,
            s.get_y() - toInt(camera->scroll->y * s.scrollFactor->y) - s.offset->y);
  };
  screen(*contact, pointA);
  screen(*target, pointB);

  if (turned) {
    centerA.setTo(contact->origin->x, contact->origin->y);
    centerB.setTo(target->origin->x, target->origin->y);
    const double ra = reach(*contact, centerA);
    const double rb = reach(*target, centerB);
    boundsA.setTo(pointA.x + centerA.x - ra, pointA.y + centerA.y - ra, 2 * ra, 2 * ra);
    boundsB.setTo(pointB.x + centerB.x - rb, pointB.y + centerB.y - rb, 2 * rb, 2 * rb);
  } else {
    boundsA.setTo(pointA.x, pointA.y, contact->frameWidth, contact->frameHeight);
    boundsB.setTo(pointB.x, pointB.y, target->frameWidth, target->frameHeight);
  }

  const Rectangle overlap = boundsA.intersection(boundsB);
  // Less than one pixel either way counts as no contact; past here overlapWidth, the divisor in
  // Block::alpha, is at least 1.
  if (overlap.isEmpty() || overlap.width < 1 || overlap.height < 1) return false;

  // The negated translation is where the overlap begins inside A: with A at x 100, 32 wide, and B
  // at x 120, tx is -20 and the overlap is 12 wide.
  matrixA.identity();
  matrixA.translate(-(overlap.x - boundsA.x), -(overlap.y - boundsA.y));
  matrixB.identity();
  matrixB.translate(-(overlap.x - boundsB.x), -(overlap.y - boundsB.y));

  contact->calcFrame(true);
  target->calcFrame(true);
  Ref<BitmapData> testA = contact->framePixels;
  Ref<BitmapData> testB = target->framePixels;
  // This exit comes before the canvases are taken from the pool; a return further down would have
  // to put them back.
  if (!testA || !testB) return false;

  const int32_t overlapWidth = toInt(overlap.width);
  const int32_t overlapHeight = toInt(overlap.height);

  if (turned) {
    // Needs boundsA as the full box, before it is narrowed to the overlap below.
    testA = paintTransformed(*contact, testA, boundsA);
    testB = paintTransformed(*target, testB, boundsB);
  }

  boundsA.setTo(toInt(-matrixA.tx), toInt(-matrixA.ty), overlapWidth, overlapHeight);
  boundsB.setTo(toInt(-matrixB.tx), toInt(-matrixB.ty), overlapWidth, overlapHeight);
  const Block a{testA.get(), testA->data(), toInt(boundsA.x), toInt(boundsA.y)};
  const Block b{testB.get(), testB->data(), toInt(boundsB.x), toInt(boundsB.y)};

  // Every second pixel first: a hit in a solid area is found in half the reads.
  const int64_t n = static_cast<int64_t>(overlapWidth) * overlapHeight;
  // A tolerance of 0 or less accepts the first pixel compared, even a transparent one.
  const uint32_t tolerance = static_cast<uint32_t>(std::max(alphaTolerance, 0));
  const auto hit = [&](int64_t k) {
    const int32_t i = static_cast<int32_t>(k);
    return a.alpha(i, overlapWidth) >= tolerance && b.alpha(i, overlapWidth) >= tolerance;
  };
  bool result = false;
  for (int64_t k = 0; k < n && !result; k += 2) result = hit(k);
  for (int64_t k = 1; k < n && !result; k += 2) result = hit(k);

  // Sprites neither turned nor scaled were read from their own framePixels, which must not enter
  // the pool.
  if (turned) {
    VxBitmapDataPool::put(testA);
    VxBitmapDataPool::put(testB);
  }
  return result;
}

bool VxCollision::pixelPerfectPointCheck(int32_t pointX, int32_t pointY, const Ref<VxSprite>& target,
                                         int32_t alphaTolerance) {
  if (!usable(target)) return false;
  if (!math::VxMath::pointInCoordinates(pointX, pointY, std::floor(target->get_x()), std::floor(target->get_y()),
                                        toInt(target->get_width()), toInt(target->get_height())))
    return false;
  target->calcFrame(true);
  if (!target->framePixels) return false;
  const uint32_t c = target->framePixels->getPixel32(toInt(std::floor(pointX - target->get_x())),
                                                     toInt(std::floor(pointY - target->get_y())));
  // Pixel alpha 200 under a sprite alpha of 0.5 counts as 100.
  const int32_t a = toInt((c >> 24) * target->get_alpha());
  return a >= alphaTolerance;
}

Ref<group::VxTypedGroup<VxBasic>> VxCollision::createCameraWall(const Ref<VxCamera>& camera, bool placeOutside,
                                                                   int32_t thickness, bool adjustWorldBounds) {
  const double t = thickness;
  const double cx = camera->x;
  const double cy = camera->y;
  const double cw = camera->get_width();
  const double ch = camera->get_height();
  const auto block = [](double x, double y, double w, double h) {
    return runtime::make<tile::VxTileblock>(toInt(std::floor(x)), toInt(std::floor(y)), toInt(w), toInt(h));
  };
  Ref<tile::VxTileblock> left, right, top, bottom;
  if (placeOutside) {
    left = block(cx - t, cy + t, t, ch - 2 * t);
    right = block(cx + cw, cy + t, t, ch - 2 * t);
    top = block(cx - t, cy - t, cw + 2 * t, t);
    bottom = block(cx - t, cy + ch, cw + 2 * t, t);
  } else {
    // With a 640 by 480 camera at (0, 0) and thickness 10, left and right cover y 10 to 470 while
    // top and bottom fill the corners, so the blocks do not overlap.
    left = block(cx, cy + t, t, ch - 2 * t);
    right = block(cx + cw - t, cy + t, t, ch - 2 * t);
    top = block(cx, cy, cw, t);
    bottom = block(cx, cy + ch - t, cw, t);
  }
  // The outside box grows by the thickness on all four sides: the same camera gives (-10, -10,
  // 660, 500).
  if (adjustWorldBounds) {
    if (placeOutside)
      VxG::worldBounds->set(cx - t, cy - t, cw + 2 * t, ch + 2 * t);
    else
      VxG::worldBounds->set(cx, cy, cw, ch);
  }
  auto wall = runtime::make<group::VxTypedGroup<VxBasic>>();
  wall->add(left);
  wall->add(right);
  wall->add(top);
  wall->add(bottom);
  return wall;
}

}  // namespace vorn::util
