/*
 * Moves boxes, tests them for overlap and pushes colliding ones apart. Each update stores the old
 * position in last before moving, and separation later reads x - last and y - last as the step's
 * movement, so collision calls belong after update and before the next one. Contacts are collected
 * in touching, which the following update shifts into wasTouching. Groups are searched member by
 * member and tilemaps do their own tests. Screen-space queries share the scratch point _point, and
 * separation shares two static rectangles.
 */
#include "vorn/VxObject.h"

#include <cmath>

#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/group/VxTypedGroup.h"
#include "vorn/math/VxVelocity.h"
#include "vorn/tile/VxBaseTilemap.h"
#include "vorn/util/LabelValuePair.h"
#include "vorn/util/VxDestroyUtil.h"
#include "vorn/util/VxStringUtil.h"

namespace vorn {

using math::VxPoint;
using math::VxRect;
using runtime::Ref;

namespace {

Ref<VxCamera> cameraOrDefault(const Ref<VxCamera>& camera) { return camera ? camera : VxG::camera; }

// A kind claim of TILEMAP must be backed by the class.
Ref<tile::VxBaseTilemap> asTilemap(const Ref<VxBasic>& object) {
  Ref<tile::VxBaseTilemap> map = std::dynamic_pointer_cast<tile::VxBaseTilemap>(object);
  if (!map) throw runtime::Error("Invalid Cast");
  return map;
}

// Anything that is neither a group, a tilemap nor a VxObject has no box to test and raises here.
Ref<VxObject> asObject(const Ref<VxBasic>& object) {
  Ref<VxObject> o = std::dynamic_pointer_cast<VxObject>(object);
  if (!o) throw runtime::Error("Invalid Cast");
  return o;
}

// The comparisons are strict, so boxes that merely share an edge do not overlap: one from 0 to 10
// and one starting at 10 give false.
bool boxesOverlap(double ax, double ay, double aw, double ah, double bx, double by, double bw, double bh) {
  return bx + bw > ax && bx < ax + aw && by + bh > ay && by < ay + ah;
}

// Zero counts as negative, which does no harm where this is used: it multiplies a root that is
// itself zero when the speed is zero.
double signOf(double u) { return u > 0 ? 1.0 : -1.0; }

}  // namespace

// The position and size setters run before initVars creates the points, so on a new object they
// must not rely on last or velocity. initVars comes last because it copies the position into last.
void VxObject::init(double x, double y, double width, double height) {
  collisonXDrag = true;
  allowCollisions = ANY;
  touching = NONE;
  wasTouching = NONE;
  health = 1;
  maxAngular = 10000;
  elasticity = 0;
  angularVelocity = angularAcceleration = angularDrag = 0;
  mass = 1;
  moves = true;
  immovable = false;
  angle = 0;
  this->x = 0;
  this->y = 0;
  VxBasic::init();
  set_x(x);
  set_y(y);
  set_width(width);
  set_height(height);
  initVars();
}

void VxObject::initVars() {
  vornType = VxType::OBJECT;
  // Equal to the starting position, so a new object shows no movement until it has been updated.
  last = VxPoint::get(x, y);
  scrollFactor = VxPoint::get(1, 1);
  _point = VxPoint::get();
  velocity = VxPoint::get();
  acceleration = VxPoint::get();
  drag = VxPoint::get();
  maxVelocity = VxPoint::get(10000, 10000);
}

void VxObject::initMotionVars() {
  velocity = VxPoint::get();
  acceleration = VxPoint::get();
  drag = VxPoint::get();
  maxVelocity = VxPoint::get(10000, 10000);
}

// The points were obtained with get and are given back with put, so nobody may keep using a point
// of this object after it is destroyed.
void VxObject::destroy() {
  using util::VxDestroyUtil;
  VxBasic::destroy();
  velocity = VxDestroyUtil::put(velocity);
  acceleration = VxDestroyUtil::put(acceleration);
  drag = VxDestroyUtil::put(drag);
  maxVelocity = VxDestroyUtil::put(maxVelocity);
  scrollFactor = VxDestroyUtil::put(scrollFactor);
  last = VxDestroyUtil::put(last);
  _point = VxDestroyUtil::put(_point);
}

// The order matters: last must take the position before the motion changes it. The contact flags
// are then emptied for the collision calls that follow this update.
void VxObject::update() {
  last->set_x(x);
  last->set_y(y);
  if (moves) updateMotion();
  wasTouching = touching;
  touching = NONE;
}

// Applies half of each speed change before moving and half after, so the distance uses the average
// speed of the step. If computeVelocity takes 0 to 10 with elapsed 0.1, d is 5, the object moves
// 0.5 and ends at speed 10. Using the final speed would move it 1, and the error would vary with
// the step length.
void VxObject::updateMotion() {
  using math::VxVelocity;
  const double e = VxG::elapsed;

  double d = (VxVelocity::computeVelocity(angularVelocity, angularAcceleration, angularDrag, maxAngular) -
              angularVelocity) * 0.5;
  angularVelocity += d;
  set_angle(angle + angularVelocity * e);
  angularVelocity += d;

  d = (VxVelocity::computeVelocity(velocity->x, acceleration->x, drag->x, maxVelocity->x) - velocity->x) * 0.5;
  velocity->set_x(velocity->x + d);
  // Must be taken between the two halves, while velocity holds the average.
  double m = velocity->x * e;
  velocity->set_x(velocity->x + d);
  set_x(x + m);

  d = (VxVelocity::computeVelocity(velocity->y, acceleration->y, drag->y, maxVelocity->y) - velocity->y) * 0.5;
  velocity->set_y(velocity->y + d);
  m = velocity->y * e;
  velocity->set_y(velocity->y + d);
  set_y(y + m);
}

void VxObject::draw() {}

// Stops at the first group member that overlaps; null slots are skipped and an empty group gives
// false. Members go back through overlapsCallback, so nested groups are searched as well.
bool VxObject::overlaps(const Ref<VxBasic>& objectOrGroup, bool inScreenSpace, const Ref<VxCamera>& camera) {
  // A sprite group stands for its inner group.
  if (Ref<group::VxTypedGroupBase> group = group::VxTypedGroupBase::resolveGroup(objectOrGroup)) {
    for (int32_t i = 0; i < group->length; ++i) {
      Ref<VxBasic> member = group->basicAt(i);
      if (member && overlapsCallback(member, 0, 0, inScreenSpace, camera)) return true;
    }
    return false;
  }
  if (objectOrGroup->vornType == VxType::TILEMAP)
    return asTilemap(objectOrGroup)->overlaps(self<VxObject>(), inScreenSpace, camera);

  const Ref<VxObject> other = asObject(objectOrGroup);
  if (!inScreenSpace)
    return boxesOverlap(x, y, get_width(), get_height(), other->x, other->y, other->get_width(), other->get_height());

  const Ref<VxCamera> cam = cameraOrDefault(camera);
  // The other object's position needs a point of its own, as _point holds this object's; it is
  // returned with put before leaving.
  const Ref<VxPoint> otherScreen = other->getScreenXY(nullptr, cam);
  getScreenXY(_point, cam);
  const bool result = boxesOverlap(_point->x, _point->y, get_width(), get_height(), otherScreen->x, otherScreen->y,
                                   other->get_width(), other->get_height());
  otherScreen->put();
  return result;
}

// The two numbers are ignored; they only give this the same parameters as overlapsAtCallback.
bool VxObject::overlapsCallback(const Ref<VxBasic>& objectOrGroup, double, double, bool inScreenSpace,
                                const Ref<VxCamera>& camera) {
  return overlaps(objectOrGroup, inScreenSpace, camera);
}

bool VxObject::overlapsAt(double atX, double atY, const Ref<VxBasic>& objectOrGroup, bool inScreenSpace,
                          const Ref<VxCamera>& camera) {
  if (Ref<group::VxTypedGroupBase> group = group::VxTypedGroupBase::resolveGroup(objectOrGroup)) {
    for (int32_t i = 0; i < group->length; ++i) {
      Ref<VxBasic> member = group->basicAt(i);
      if (member && overlapsAtCallback(member, atX, atY, inScreenSpace, camera)) return true;
    }
    return false;
  }
  if (objectOrGroup->vornType == VxType::TILEMAP) {
    const Ref<tile::VxBaseTilemap> map = asTilemap(objectOrGroup);
    // Moves the map the opposite way instead of moving this object. For an object at x 10 tested
    // at 30 against a map at 0, the map is tested at -20, which leaves the same distance of 30
    // between them.
    return map->overlapsAt(map->x - (atX - x), map->y - (atY - y), self<VxObject>(), inScreenSpace, camera);
  }

  const Ref<VxObject> other = asObject(objectOrGroup);
  if (!inScreenSpace)
    return boxesOverlap(atX, atY, get_width(), get_height(), other->x, other->y, other->get_width(),
                        other->get_height());

  // On screen the test compares current positions; the given place plays no part.
  const Ref<VxCamera> cam = cameraOrDefault(camera);
  const Ref<VxPoint> otherScreen = other->getScreenXY(nullptr, cam);
  getScreenXY(_point, cam);
  const bool result = boxesOverlap(_point->x, _point->y, get_width(), get_height(), otherScreen->x, otherScreen->y,
                                   other->get_width(), other->get_height());
  otherScreen->put();
  return result;
}

bool VxObject::overlapsAtCallback(const Ref<VxBasic>& objectOrGroup, double atX, double atY, bool inScreenSpace,
                                  const Ref<VxCamera>& camera) {
  return overlapsAt(atX, atY, objectOrGroup, inScreenSpace, camera);
}

bool VxObject::overlapsPoint(const Ref<VxPoint>& point, bool inScreenSpace, const Ref<VxCamera>& camera) {
  if (!inScreenSpace)
    return point->x > x && point->x < x + get_width() && point->y > y && point->y < y + get_height();

  const Ref<VxCamera> cam = cameraOrDefault(camera);
  // The point takes the full camera scroll, while this object's position is scaled by its
  // scrollFactor, so the two shift by different amounts when the factor isn't 1.
  const double px = point->x - cam->scroll->x;
  const double py = point->y - cam->scroll->y;
  getScreenXY(_point, cam);
  point->putWeak();
  return px > _point->x && px < _point->x + get_width() && py > _point->y && py < _point->y + get_height();
}

// Partial overlap with the world is enough; an object that only touches the border from outside is
// not in it.
bool VxObject::inWorldBounds() {
  const Ref<VxRect>& b = VxG::worldBounds;
  return b->x < x + get_width() && x < b->x + b->width && b->y < y + get_height() && y < b->y + b->height;
}

// With x 150, a camera scroll of 100 and a scroll factor of 0.5 the result is 100. A factor of 0
// ignores the scroll and pins the object to the screen. When no point is passed in, the caller
// gets a new one and should give it back with put.
Ref<VxPoint> VxObject::getScreenXY(Ref<VxPoint> point, Ref<VxCamera> camera) {
  if (!point) point = VxPoint::get();
  camera = cameraOrDefault(camera);
  point->set(x - camera->scroll->x * scrollFactor->x, y - camera->scroll->y * scrollFactor->y);
  return point;
}

Ref<VxPoint> VxObject::getMidpoint(Ref<VxPoint> point) {
  if (!point) point = VxPoint::get();
  point->set(x + get_width() * 0.5, y + get_height() * 0.5);
  return point;
}

// Also sets last to the new place, otherwise the next separation could read the jump as movement.
// Health and acceleration keep their values.
void VxObject::reset(double atX, double atY) {
  revive();
  touching = NONE;
  wasTouching = NONE;
  setPosition(atX, atY);
  last->set(x, y);
  velocity->set(0, 0);
}

// Any visible part counts. The call overwrites _point.
bool VxObject::isOnScreen(Ref<VxCamera> camera) {
  camera = cameraOrDefault(camera);
  getScreenXY(_point, camera);
  return _point->x + get_width() > 0 && _point->x < camera->get_width() && _point->y + get_height() > 0 &&
         _point->y < camera->get_height();
}

// The object's own setting wins once it has been set; until then the camera decides.
bool VxObject::isPixelPerfectRender(Ref<VxCamera> camera) {
  if (pixelPerfectRender) return *pixelPerfectRender;
  return cameraOrDefault(camera)->pixelPerfectRender;
}

// A direction may combine several sides, and one matching bit is enough.
bool VxObject::isTouching(int32_t direction) { return (touching & direction) > NONE; }

// Requires that none of the given sides was touched in the previous step.
bool VxObject::justTouched(int32_t direction) {
  return (touching & direction) > NONE && (wasTouching & direction) <= NONE;
}

// Negative damage raises health. Reaching exactly 0 already kills.
void VxObject::hurt(double damage) {
  health -= damage;
  if (health <= 0) kill();
}

void VxObject::setPosition(double atX, double atY) {
  set_x(atX);
  set_y(atY);
}

void VxObject::setSize(double w, double h) {
  set_width(w);
  set_height(h);
}

// The caller receives a separate point and may change it without moving the object.
Ref<VxPoint> VxObject::toPoint() { return VxPoint::get(x, y); }

Ref<VxRect> VxObject::toRect() { return VxRect::get(x, y, get_width(), get_height()); }

double VxObject::set_x(double value) { return x = value; }
double VxObject::set_y(double value) { return y = value; }
double VxObject::set_width(double value) { return width = value; }
double VxObject::set_height(double value) { return height = value; }
double VxObject::get_width() const { return width; }
double VxObject::get_height() const { return height; }
// One open side is enough: an object that collides only on UP still counts as solid.
bool VxObject::get_solid() const { return (allowCollisions & ANY) != 0; }

bool VxObject::set_solid(bool value) {
  // Replaces the whole mask, so sides chosen one by one are lost.
  allowCollisions = value ? ANY : NONE;
  return value;
}

double VxObject::set_angle(double value) { return angle = value; }
bool VxObject::set_moves(bool value) { return moves = value; }
bool VxObject::set_immovable(bool value) { return immovable = value; }

bool VxObject::set_pixelPerfectRender(bool value) {
  pixelPerfectRender = value;
  return value;
}

std::string VxObject::toString() const {
  using util::LabelValuePair;
  return util::VxStringUtil::getDebugString(
      {LabelValuePair::weak("x", x), LabelValuePair::weak("y", y), LabelValuePair::weak("w", get_width()),
       LabelValuePair::weak("h", get_height()), LabelValuePair::weak("visible", visible),
       LabelValuePair::weak("velocity", runtime::Dynamic(velocity))});
}

// Separation --------------------------------------------------------------

namespace {

// One axis of separation. The horizontal and vertical passes differ only in
// which coordinates they read and write, and in the rider rule.
struct Axis {
  bool horizontal;

  double pos(const VxObject& o) const { return horizontal ? o.get_x() : o.get_y(); }
  double lastPos(const VxObject& o) const { return horizontal ? o.last->x : o.last->y; }
  double size(const VxObject& o) const { return horizontal ? o.get_width() : o.get_height(); }
  double speed(const VxObject& o) const { return horizontal ? o.velocity->x : o.velocity->y; }
  void setPos(VxObject& o, double v) const { horizontal ? o.set_x(v) : o.set_y(v); }
  void setSpeed(VxObject& o, double v) const { horizontal ? o.velocity->set_x(v) : o.velocity->set_y(v); }
  // Forward is the direction of growing coordinates, which on the vertical axis is DOWN.
  int32_t forward() const { return horizontal ? VxObject::RIGHT : VxObject::DOWN; }
  int32_t backward() const { return horizontal ? VxObject::LEFT : VxObject::UP; }

  // The box swept over this step's movement d on this axis.
  void sweep(VxRect& r, const VxObject& o, double d) const {
    // Covers both the old and the new place: moving from x 4 to 10 with width 8 gives a box from 4
    // to 18. The horizontal pass uses last->y, so this step's fall onto a floor isn't mistaken for
    // hitting its side. The vertical pass uses the current x, which the horizontal pass may
    // already have corrected.
    if (horizontal)
      r.set(o.get_x() - std::max(d, 0.0), o.last->y, o.get_width() + std::fabs(d), o.get_height());
    else
      r.set(o.get_x(), o.get_y() - std::max(d, 0.0), o.get_width(), o.get_height() + std::fabs(d));
  }
};

// r1 and r2: the scratch boxes of separation.
bool separateAxis(const Axis& axis, const Ref<VxObject>& first, const Ref<VxObject>& second,
                  bool (*self)(const Ref<VxObject>&, const Ref<VxObject>&), VxRect& r1, VxRect& r2) {
  // Neither could be pushed, so the pair is left alone and no contact is recorded.
  if (first->get_immovable() && second->get_immovable()) return false;
  // Lets a tilemap call the same single-axis separation again for the pairs it finds. The last
  // argument below is true when the map was the second of the pair.
  const VxObject::PairCallback again(self);
  if (first->vornType == VxType::TILEMAP) return asTilemap(first)->overlapsWithCallback(second, again, false);
  if (second->vornType == VxType::TILEMAP) return asTilemap(second)->overlapsWithCallback(first, again, true);

  VxObject& a = *first;
  VxObject& b = *second;
  const double d1 = axis.pos(a) - axis.lastPos(a);
  const double d2 = axis.pos(b) - axis.lastPos(b);
  // Objects with equal movement did not approach each other on this axis; two resting objects end
  // here too.
  if (d1 == d2) return false;

  axis.sweep(r1, a, d1);
  axis.sweep(r2, b, d2);
  if (!(r1.x + r1.width > r2.x && r1.x < r2.x + r2.width && r1.y + r1.height > r2.y && r1.y < r2.y + r2.height))
    return false;

  // Limits how deep an overlap may be and still count as caused by this step. With movements of 5
  // and 0 and a bias of 4 the limit is 9; anything deeper is not resolved on this axis.
  const double maxOverlap = std::fabs(d1) + std::fabs(d2) + VxObject::SEPARATE_BIAS;
  double overlap = 0;
  // The first object gained on the second in the forward direction, so its front side meets the
  // other's back side. Both sides must allow the collision.
  if (d1 > d2) {
    overlap = axis.pos(a) + axis.size(a) - axis.pos(b);
    if (overlap > maxOverlap || !(a.allowCollisions & axis.forward()) || !(b.allowCollisions & axis.backward()))
      return false;
    a.touching |= axis.forward();
    b.touching |= axis.backward();
  } else if (d1 < d2) {
    // Negative here, so subtracting it from the first object's position pushes forward. With a at
    // 20 and b at 12, 10 wide, the result is -2 and a moves to 22.
    overlap = axis.pos(a) - axis.size(b) - axis.pos(b);
    if (-overlap > maxOverlap || !(a.allowCollisions & axis.backward()) || !(b.allowCollisions & axis.forward()))
      return false;
    a.touching |= axis.backward();
    b.touching |= axis.forward();
  } else {
    return false;  // NaN movement
  }
  // Contact flags set above stay set, but with nothing to push apart the pair does not count as
  // separated.
  if (overlap == 0) return false;

  const double u1 = axis.speed(a);
  const double u2 = axis.speed(b);
  // Each object gives way by half. The speeds are exchanged by mass and blended with their average
  // by elasticity: for equal masses at 10 and 0 the average is 5, so elasticity 0 leaves both at 5
  // and elasticity 1 leaves them at 0 and 10.
  if (!a.get_immovable() && !b.get_immovable()) {
    const double h = overlap * 0.5;
    axis.setPos(a, axis.pos(a) - h);
    axis.setPos(b, axis.pos(b) + h);
    double w1 = std::sqrt(u2 * u2 * b.mass / a.mass) * signOf(u2);
    double w2 = std::sqrt(u1 * u1 * a.mass / b.mass) * signOf(u1);
    const double avg = (w1 + w2) * 0.5;
    w1 -= avg;
    w2 -= avg;
    axis.setSpeed(a, avg + w1 * a.elasticity);
    axis.setSpeed(b, avg + w2 * b.elasticity);
  } else if (!a.get_immovable()) {
    // The immovable partner stays, so this object takes the whole correction. Hitting something at
    // rest with speed 10 and elasticity 0.5 gives -5.
    axis.setPos(a, axis.pos(a) - overlap);
    axis.setSpeed(a, u2 - u1 * a.elasticity);
    // A rider that came down onto a moving platform is carried with it.
    if (!axis.horizontal && a.collisonXDrag && b.get_active() && b.get_moves() && d1 > d2)
      a.set_x(a.get_x() + (b.get_x() - b.last->x));
  } else {
    axis.setPos(b, axis.pos(b) + overlap);
    axis.setSpeed(b, u1 - u2 * b.elasticity);
    // The mirrored rider case: here the second object is the one that came down.
    if (!axis.horizontal && b.collisonXDrag && a.get_active() && a.get_moves() && d1 < d2)
      b.set_x(b.get_x() + (a.get_x() - a.last->x));
  }
  return true;
}

}  // namespace

// Both results are computed before they are combined, since a direct || would skip the vertical
// pass after a horizontal hit. Horizontal goes first because the vertical boxes use the corrected
// x.
bool VxObject::separate(const Ref<VxObject>& first, const Ref<VxObject>& second) {
  const bool separatedX = separateX(first, second);
  const bool separatedY = separateY(first, second);
  return separatedX || separatedY;
}

// The scratch rectangles are shared by all calls. A tilemap can still re-enter this function,
// because the outer call returns the map's answer without using them.
bool VxObject::separateX(const Ref<VxObject>& first, const Ref<VxObject>& second) {
  return separateAxis(Axis{true}, first, second, &VxObject::separateX, *_firstSeparateVxRect,
                      *_secondSeparateVxRect);
}

bool VxObject::separateY(const Ref<VxObject>& first, const Ref<VxObject>& second) {
  return separateAxis(Axis{false}, first, second, &VxObject::separateY, *_firstSeparateVxRect,
                      *_secondSeparateVxRect);
}

// Must run before the first separation, which dereferences both rectangles and needs the bias for
// its depth limit.
void VxObject::staticInit() {
  SEPARATE_BIAS = 4.0;
  _firstSeparateVxRect = VxRect::get(0, 0, 0, 0);
  _secondSeparateVxRect = VxRect::get(0, 0, 0, 0);
}

}  // namespace vorn
