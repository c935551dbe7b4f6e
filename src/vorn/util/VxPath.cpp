/*
 * Moves an object along a list of nodes by setting its velocity on each update. start stores the
 * settings and restart registers the path and picks the first node; the manager then calls update,
 * which checks for arrival, lets advancePath choose the next node, and steers towards it. An end
 * reached in a one-way mode sets finished, and the same update then calls cancel, which stops the
 * object and unregisters the path. _inManager keeps registration and removal paired, and the
 * static _point is scratch shared by all paths, valid only until the next computePoint.
 */
#include "vorn/util/VxPath.h"

#include <algorithm>
#include <cmath>

#include "vorn/VxG.h"
#include "vorn/VxObject.h"
#include "vorn/math/VxPoint.h"
#include "vorn/util/VxDestroyUtil.h"
#include "vorn/util/VxPathManager.h"

namespace vorn::util {

using math::VxPoint;
using runtime::Ref;

// Puts every field into a known state before start reads any of them. Without an object the other
// arguments are ignored, so speed stays 0 until start is called.
void VxPath::init(const Ref<VxObject>& object_, const Ref<Nodes>& nodes_, double speed_, int32_t mode,
                  bool autoRotate) {
  nodes = nullptr;
  object = nullptr;
  speed = 0;
  angle = 0;
  autoCenter = true;
  active = false;
  onComplete = nullptr;
  nodeIndex = 0;
  finished = false;
  _mode = FORWARD;
  _inc = 1;
  _autoRotate = false;
  _inManager = false;
  if (object_) start(object_, nodes_, speed_, mode, autoRotate);
}

Ref<VxPath> VxPath::reset() {
  autoCenter = true;
  return self<VxPath>();
}

Ref<VxPath> VxPath::start(const Ref<VxObject>& object_, const Ref<Nodes>& nodes_, double speed_, int32_t mode,
                          bool autoRotate) {
  object = object_;
  nodes = nodes_;
  // Steering picks the sign itself and arrival compares a distance with speed times elapsed, so
  // the speed must not be negative.
  speed = std::fabs(speed_);
  _mode = mode;
  _autoRotate = autoRotate;
  return restart();
}

Ref<VxPath> VxPath::restart() {
  // The flag stops a path that is restarted while running from being listed, and so updated,
  // twice. With no manager yet, a later restart still registers it.
  if (manager && !_inManager) {
    manager->add(self<VxPath>());
    _inManager = true;
  }
  finished = false;
  // Without an object there is nothing to steer.
  active = nodeCount() > 0 && object;
  // The axis restrictions do not change where a backward mode starts, so
  // that the end handling of advancePath, which tests single flags, agrees.
  const int32_t direction = _mode & ~(HORIZONTAL_ONLY | VERTICAL_ONLY);
  // BACKWARD with HORIZONTAL_ONLY is 0x010001; the mask leaves 0x000001, so it starts at the last
  // node. An empty list gives index -1 here, but then the path is not active.
  if (direction == BACKWARD || direction == LOOP_BACKWARD) {
    nodeIndex = nodeCount() - 1;
    _inc = -1;
  } else {
    nodeIndex = 0;
    _inc = 1;
  }
  // cancel and destroy do not undo this.
  if (object) object->set_immovable(true);
  return self<VxPath>();
}

void VxPath::setNode(int32_t index) {
  nodeIndex = std::max(0, std::min(index, nodeCount() - 1));
  advancePath(true);
}

// Needs a non-null object. The result is the centre or the corner, depending on autoCenter, and is
// compared directly with node coordinates.
void VxPath::computePoint() {
  double px = object->get_x();
  double py = object->get_y();
  if (autoCenter) {
    px += object->get_width() * 0.5;
    py += object->get_height() * 0.5;
  }
  _point->set(px, py);
}

void VxPath::update() {
  // A destroyed path has nothing left to steer.
  if (!object || nodeCount() == 0) {
    cancel();
    return;
  }
  // Nodes removed while running may leave the index past the end: head for the last one.
  if (nodeIndex >= nodeCount() || nodeIndex < 0) nodeIndex = std::max(0, std::min(nodeIndex, nodeCount() - 1));

  computePoint();
  Ref<VxPoint> node = nodeAt(nodeIndex);
  // The distance covered in one step: 100 pixels per second over 0.02 seconds is 2 pixels. A node
  // closer than that counts as reached; otherwise the object would overshoot it and turn back.
  const double reach = speed * VxG::elapsed;
  bool arrived = false;
  if (_mode & HORIZONTAL_ONLY)
    arrived = std::fabs(node->x - _point->x) < reach;
  else if (_mode & VERTICAL_ONLY)
    arrived = std::fabs(node->y - _point->y) < reach;
  else
    arrived = std::sqrt((node->x - _point->x) * (node->x - _point->x) +
                        (node->y - _point->y) * (node->y - _point->y)) < reach;
  // A finished path is only stopped: its end was handled when it finished.
  if (arrived && !finished) node = advancePath(true);
  // The end callback may have cleared the list or dropped the object.
  if (!node || !object) return;

  if (speed == 0) return;

  // advancePath may have snapped the object to a node, so the point measured before it is out of
  // date.
  computePoint();
  const Ref<VxPoint>& velocity = object->velocity;
  // Headings follow 0 up, 90 right, 180 down, -90 left. With an axis restriction the velocity on
  // the other axis is left untouched; without one it is set to 0 so that no earlier drift remains.
  if ((_mode & HORIZONTAL_ONLY) || _point->y == node->y) {
    velocity->set_x(node->x > _point->x ? speed : -speed);
    angle = velocity->x >= 0 ? 90 : -90;
    if (!(_mode & HORIZONTAL_ONLY)) velocity->set_y(0);
  } else if ((_mode & VERTICAL_ONLY) || _point->x == node->x) {
    velocity->set_y(node->y > _point->y ? speed : -speed);
    angle = velocity->y >= 0 ? 180 : 0;
    if (!(_mode & VERTICAL_ONLY)) velocity->set_x(0);
  } else {
    // Starts from straight up at full speed and turns it by the heading: speed 100 at 135 degrees
    // gives about (70.7, 70.7), down and to the right.
    angle = _point->angleBetween(node);
    velocity->set(0, -speed);
    velocity->rotate(VxPoint::weak(0, 0), angle);
  }

  if (_autoRotate) {
    object->angularVelocity = 0;
    object->angularAcceleration = 0;
    object->set_angle(angle);
  }
  // Comes after steering because cancel sets the velocity to 0. An end callback that calls restart
  // has cleared finished by now, and the path keeps running.
  if (finished) cancel();
}

// With snap false the object stays where it is and only the index moves on. Returns null when the
// list is empty.
Ref<VxPoint> VxPath::advancePath(bool snap) {
  if (snap && object) {
    if (const Ref<VxPoint> node = nodeAt(nodeIndex)) {
      if (!(_mode & VERTICAL_ONLY)) object->set_x(autoCenter ? node->x - object->get_width() * 0.5 : node->x);
      if (!(_mode & HORIZONTAL_ONLY)) object->set_y(autoCenter ? node->y - object->get_height() * 0.5 : node->y);
    }
  }
  nodeIndex += _inc;

  const int32_t count = nodeCount();
  bool ended = false;
  // FORWARD is 0 and has no bit to test, so it is handled by the last branch. One-way modes keep
  // the index on the final node and set finished; the loop and yoyo modes only report the end
  // through onComplete.
  if (_mode & BACKWARD) {
    if (nodeIndex < 0) {
      nodeIndex = 0;
      finished = ended = true;
    }
  } else if (_mode & LOOP_FORWARD) {
    if (nodeIndex >= count) {
      nodeIndex = 0;
      ended = true;
    }
  } else if (_mode & LOOP_BACKWARD) {
    if (nodeIndex < 0) {
      nodeIndex = std::max(count - 1, 0);
      ended = true;
    }
  } else if (_mode & YOYO) {
    if (_inc > 0 && nodeIndex >= count) {
      // The end node was just visited, so the way back starts one before it: with 3 nodes the
      // index goes 2, 3, then 1. A single node gives 0.
      nodeIndex = std::max(count - 2, 0);
      _inc = -_inc;
      ended = true;
    } else if (_inc <= 0 && nodeIndex < 0) {
      nodeIndex = count >= 2 ? 1 : std::max(count - 1, 0);
      _inc = -_inc;
      ended = true;
    }
  } else if (nodeIndex >= count) {
    nodeIndex = std::max(count - 1, 0);
    finished = ended = true;
  }
  if (ended && onComplete) {
    Complete callback = onComplete;  // the callback may replace or clear it
    callback(self<VxPath>());
  }
  return nodeAt(nodeIndex);
}

// Can be called repeatedly, as _inManager guards the removal. The nodes, object and callback are
// kept, so restart can run the path again.
void VxPath::cancel() {
  finished = true;
  active = false;
  if (object) object->velocity->set(0, 0);
  if (manager && _inManager) {
    manager->remove(self<VxPath>());
    _inManager = false;
  }
}

// Unlike cancel, this leaves the object's velocity as it is.
void VxPath::destroy() {
  nodes = VxDestroyUtil::putArray(nodes);
  object = nullptr;
  onComplete = nullptr;
  // A path destroyed while still registered would be ticked without nodes.
  active = false;
  if (manager && _inManager) {
    manager->remove(self<VxPath>());
    _inManager = false;
  }
}

Ref<VxPath> VxPath::add(double x, double y) {
  insertNode(VxPoint::get(x, y), nodeCount());
  return self<VxPath>();
}

Ref<VxPath> VxPath::addAt(double x, double y, int32_t index) {
  if (index >= 0) insertNode(VxPoint::get(x, y), std::min(index, nodeCount()));
  return self<VxPath>();
}

Ref<VxPath> VxPath::addPoint(const Ref<VxPoint>& point, bool asReference) {
  insertNode(asReference ? point : VxPoint::get(point->x, point->y), nodeCount());
  return self<VxPath>();
}

Ref<VxPath> VxPath::addPointAt(const Ref<VxPoint>& point, int32_t index, bool asReference) {
  if (index >= 0) insertNode(asReference ? point : VxPoint::get(point->x, point->y), std::min(index, nodeCount()));
  return self<VxPath>();
}

// Looks for this very point, not for one with equal coordinates; returns null when it is not in
// the list.
Ref<VxPoint> VxPath::remove(const Ref<VxPoint>& point) {
  if (!nodes) return nullptr;
  const auto found = std::find(nodes->begin(), nodes->end(), point);
  if (found == nodes->end()) return nullptr;
  Ref<VxPoint> node = *found;
  nodes->erase(found);
  return node;
}

Ref<VxPoint> VxPath::removeAt(int32_t index) {
  const int32_t count = nodeCount();
  if (count == 0) return nullptr;
  // With 4 nodes, -1 gives 3, -9 gives 0 and 9 gives 3.
  if (index < 0)
    index = std::max(count + index, 0);
  else
    index = std::min(index, count - 1);
  Ref<VxPoint> node = (*nodes)[static_cast<std::size_t>(index)];
  nodes->erase(nodes->begin() + index);
  return node;
}

Ref<VxPoint> VxPath::head() { return nodeCount() > 0 ? nodes->front() : nullptr; }

Ref<VxPoint> VxPath::tail() { return nodeCount() > 0 ? nodes->back() : nullptr; }

int32_t VxPath::nodeCount() const { return nodes ? static_cast<int32_t>(nodes->size()) : 0; }

Ref<VxPoint> VxPath::nodeAt(int32_t index) const {
  if (index < 0 || index >= nodeCount()) return nullptr;
  return (*nodes)[static_cast<std::size_t>(index)];
}

// The index must lie between 0 and nodeCount(), which the callers ensure. nodeIndex is not
// shifted, so inserting at or before it changes which node it refers to. A list passed to start is
// changed for its owner too.
void VxPath::insertNode(const Ref<VxPoint>& point, int32_t index) {
  if (!nodes) nodes = std::make_shared<Nodes>();
  nodes->insert(nodes->begin() + index, point);
}

void VxPath::staticInit() {
  staticClass();
  VxPathManager::staticClass();
  manager = nullptr;
  _point = VxPoint::get(0, 0);
}

}  // namespace vorn::util
