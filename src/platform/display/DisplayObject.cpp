/*
 * Turns a display object's stored position, scale, rotation and scroll rectangle into matrices,
 * boxes and points. No matrix or box is cached: localMatrix is rebuilt from the fields on each
 * call, concatenatedMatrix and matrixToAncestor climb the parent links, and fullBounds gathers the
 * object's content with that of its subtree. The size, bounds and pointer methods combine these
 * two halves, so a changed field or parent shows in the next call.
 */
#include "platform/display/DisplayObject.h"

#include <algorithm>
#include <cmath>

#include "platform/Context.h"
#include "platform/Lib.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/EnterFrameRegistry.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/geom/Transform.h"

namespace platform::display {

namespace {

// Cosine and sine of an angle in degrees, exact at quarter turns so that
// turned bitmaps land on whole pixels.
void turn(double degrees, double& cs, double& sn) {
  // fmod keeps the sign of its argument, so a negative angle is lifted by a full turn before the
  // comparisons: -90 becomes 270 and gives cs 0, sn -1; 450 becomes 90.
  double r = std::fmod(degrees, 360.0);
  if (r < 0) r += 360.0;
  if (r == 0) {
    cs = 1, sn = 0;
  } else if (r == 90) {
    cs = 0, sn = 1;
  } else if (r == 180) {
    cs = -1, sn = 0;
  } else if (r == 270) {
    cs = 0, sn = -1;
  } else {
    double rad = degrees * M_PI / 180.0;
    cs = std::cos(rad), sn = std::sin(rad);
  }
}

}  // namespace

Ref<geom::Transform> DisplayObject::get_transform() {
  if (!transform_) transform_ = make<geom::Transform>(self<DisplayObject>());
  return transform_;
}

Ref<Stage> DisplayObject::get_stage() {
  auto p = get_parent();
  return p ? p->get_stage() : nullptr;
}

geom::Matrix DisplayObject::localMatrix() const {
  double cs, sn;
  turn(rotation_, cs, sn);
  return geom::Matrix(cs * scaleX_, sn * scaleX_, -sn * scaleY_, cs * scaleY_, x_, y_);
}

geom::Matrix DisplayObject::scrollMatrix() const {
  if (!scrollRect_) return geom::Matrix();
  return geom::Matrix(1, 0, 0, 1, -scrollRect_->x, -scrollRect_->y);
}

// Each step applies the parent's scroll offset before the parent's own transform, because the
// scroll moves content inside the parent. This object's own scroll rectangle is left out, as it
// shifts only what lies within.
geom::Matrix DisplayObject::concatenatedMatrix() const {
  geom::Matrix m = localMatrix();
  for (auto p = get_parent(); p; p = p->get_parent())
    m = geom::Matrix::multiply(p->localMatrix(), geom::Matrix::multiply(p->scrollMatrix(), m));
  return m;
}

std::optional<geom::Matrix> DisplayObject::matrixToAncestor(const DisplayObject* ancestor) const {
  if (ancestor == this) return geom::Matrix();
  geom::Matrix m = localMatrix();
  for (auto p = get_parent(); p; p = p->get_parent()) {
    m = geom::Matrix::multiply(p->scrollMatrix(), m);
    // Tested between the two multiplications: the ancestor's scroll offset counts, since it moves
    // its content, but its local matrix would already lead out into its parent's space.
    if (p.get() == ancestor) return m;
    m = geom::Matrix::multiply(p->localMatrix(), m);
  }
  return std::nullopt;
}

geom::Rectangle DisplayObject::transformBox(const geom::Matrix& m, const geom::Rectangle& r) {
  // All four corners are needed, as a rotation can make any of them the outermost. A 10 by 20 box
  // turned by 90 degrees comes out 20 wide and 10 high.
  const geom::Point corners[4] = {
      {r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}};
  geom::Point p = m.transformPoint(corners[0]);
  double x0 = p.x, x1 = p.x, y0 = p.y, y1 = p.y;
  for (int i = 1; i < 4; ++i) {
    p = m.transformPoint(corners[i]);
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return geom::Rectangle{x0, y0, x1 - x0, y1 - y0};
}

std::optional<geom::Rectangle> DisplayObject::unite(const std::optional<geom::Rectangle>& a,
                                                    const std::optional<geom::Rectangle>& b) {
  // A missing box adds nothing, while a box of zero size still counts as a point to be covered.
  if (!a) return b;
  if (!b) return a;
  double x0 = std::min(a->x, b->x), y0 = std::min(a->y, b->y);
  double x1 = std::max(a->right(), b->right()), y1 = std::max(a->bottom(), b->bottom());
  return geom::Rectangle{x0, y0, x1 - x0, y1 - y0};
}

std::optional<geom::Rectangle> DisplayObject::fullBounds() {
  auto b = unite(contentBounds(), childrenBounds());
  if (!b || !scrollRect_) return b;
  // Content moves by the scroll offset and shows only inside the rectangle.
  double x0 = std::max(b->x - scrollRect_->x, 0.0), y0 = std::max(b->y - scrollRect_->y, 0.0);
  // With content from 0 to 100 and a scroll rectangle at x 30 of width 50, x0 is max(-30, 0) = 0
  // and x1 is min(70, 50) = 50. Content that ends before the rectangle gives x1 below x0, hence no
  // box; the negated test below also turns NaN into no box.
  double x1 = std::min(b->right() - scrollRect_->x, scrollRect_->width);
  double y1 = std::min(b->bottom() - scrollRect_->y, scrollRect_->height);
  if (!(x1 >= x0 && y1 >= y0)) return std::nullopt;
  return geom::Rectangle{x0, y0, x1 - x0, y1 - y0};
}

double DisplayObject::get_width() {
  auto b = fullBounds();
  return b ? transformBox(localMatrix(), *b).width : 0;
}

double DisplayObject::get_height() {
  auto b = fullBounds();
  return b ? transformBox(localMatrix(), *b).height : 0;
}

// The box's width is |cos * sx| * W + |sin * sy| * H; solve it for |sx|.
void DisplayObject::set_width(double value) {
  auto b = fullBounds();
  if (!b) return;
  double cs, sn;
  turn(rotation_, cs, sn);
  double along = std::fabs(cs) * b->width;
  double rest = value - std::fabs(sn * scaleY_) * b->height;
  // The scale is kept when no value of it can give the asked width: at 90 degrees along is 0, and
  // rest is negative when the height's share alone is already wider. NaN fails both comparisons
  // and is refused too.
  if (!(along > 0) || !(rest >= 0)) return;
  // The old sign is carried over so that a mirrored object stays mirrored: unrotated, 50 wide and
  // with scaleX -1, a width of 100 gives -2.
  scaleX_ = std::signbit(scaleX_) ? -rest / along : rest / along;
}

// The box's height is |sin * sx| * W + |cos * sy| * H; solve it for |sy|.
void DisplayObject::set_height(double value) {
  auto b = fullBounds();
  if (!b) return;
  double cs, sn;
  turn(rotation_, cs, sn);
  double along = std::fabs(cs) * b->height;
  double rest = value - std::fabs(sn * scaleX_) * b->width;
  if (!(along > 0) || !(rest >= 0)) return;
  scaleY_ = std::signbit(scaleY_) ? -rest / along : rest / along;
}

geom::Rectangle DisplayObject::getBounds(const Ref<DisplayObject>& targetSpace) {
  auto b = fullBounds();
  if (!b) return geom::Rectangle{};
  geom::Matrix m;
  // Null means global space. For this object or one above it the upward walk gives the matrix
  // without an inversion; for others the way leads through global space and back by the target's
  // inverse.
  if (!targetSpace) {
    m = concatenatedMatrix();
  } else if (auto up = matrixToAncestor(targetSpace.get())) {
    m = *up;
  } else {
    geom::Matrix inv = targetSpace->concatenatedMatrix();
    inv.invert();
    m = geom::Matrix::multiply(inv, concatenatedMatrix());
  }
  return transformBox(m, *b);
}

geom::Point DisplayObject::localToGlobal(const geom::Point& point) {
  return concatenatedMatrix().transformPoint(point);
}

geom::Point DisplayObject::globalToLocal(const geom::Point& point) {
  geom::Matrix m = concatenatedMatrix();
  m.invert();
  return m.transformPoint(point);
}

geom::Point DisplayObject::pointerPosition() {
  Ref<Stage> stage = get_stage();
  // An object off the stage falls back to the library's stage, and with none at all the global
  // point (0, 0) is converted.
  if (!stage) stage = Lib::stage();
  return globalToLocal(stage ? stage->pointer() : geom::Point{});
}

void DisplayObject::listenerAdded(const std::string& type) {
  // Adding several listeners is harmless, since the registry ignores an object it already holds.
  if (type == events::Event::ENTER_FRAME) Context::state<EnterFrameRegistry>().add(self<DisplayObject>());
}

}  // namespace platform::display
