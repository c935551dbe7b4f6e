#pragma once
// Steers one object through an ordered list of nodes: every step the object's
// velocity points at the node it heads for; a node it reaches is snapped onto
// and the next one taken, in one of five direction modes, optionally on one
// axis only and optionally turning the object to face its way.
//
// The path owns its nodes (destroy returns them all to the point pool, also
// those given by reference); the object and the callback are the caller's.
// The path manager (`manager`, made by the plugin front end) ticks every
// running path once per step.

#include <cstdint>
#include <vector>

#include "runtime/Callback.h"
#include "runtime/Object.h"
#include "vorn/util/IVxDestroyable.h"

namespace vorn {
class VxObject;
}
namespace vorn::math {
class VxPoint;
}

namespace vorn::util {

class VxPathManager;

class VxPath : public runtime::Object, public IVxDestroyable {
  VORN_CLASS()
 public:
  using Nodes = std::vector<runtime::Ref<math::VxPoint>>;
  using Complete = runtime::Callback<void(const runtime::Ref<VxPath>&)>;

  // One direction, or-ed with at most one axis restriction.
  static constexpr int32_t FORWARD = 0x000000;
  static constexpr int32_t BACKWARD = 0x000001;
  static constexpr int32_t LOOP_FORWARD = 0x000010;
  static constexpr int32_t LOOP_BACKWARD = 0x000100;
  static constexpr int32_t YOYO = 0x001000;
  static constexpr int32_t HORIZONTAL_ONLY = 0x010000;
  static constexpr int32_t VERTICAL_ONLY = 0x100000;

  runtime::Ref<Nodes> nodes;  // the list given to start, not a copy
  runtime::Ref<VxObject> object;
  double speed = 0;  // pixels per second, never negative after start
  double angle = 0;  // heading of the last steering step: 0 up, clockwise
  bool autoCenter = true;  // steer the object's centre, not its corner
  bool active = false;
  Complete onComplete;  // at each end of the node list
  int32_t nodeIndex = 0;  // the node headed for
  bool finished = false;
  int32_t _mode = FORWARD;
  int32_t _inc = 1;
  bool _autoRotate = false;
  bool _inManager = false;

  // Null until the plugin front end makes it.
  static inline runtime::Ref<VxPathManager> manager;
  // Scratch for the object's reference point.
  static inline runtime::Ref<math::VxPoint> _point;

  // Starts at once when an object is given.
  void init(const runtime::Ref<VxObject>& object = nullptr, const runtime::Ref<Nodes>& nodes = nullptr,
            double speed = 100, int32_t mode = FORWARD, bool autoRotate = false);

  virtual runtime::Ref<VxPath> reset();
  virtual runtime::Ref<VxPath> start(const runtime::Ref<VxObject>& object, const runtime::Ref<Nodes>& nodes,
                                     double speed = 100, int32_t mode = FORWARD, bool autoRotate = false);
  // Registers with the manager and heads for the first node of the direction.
  virtual runtime::Ref<VxPath> restart();
  // Places the object on that node (clamped into the list) and heads for the next.
  virtual void setNode(int32_t index);
  // One steering step; the manager calls it for active paths.
  virtual void update();
  // Snaps onto the current node, moves on and handles the list's ends;
  // returns the node now headed for.
  virtual runtime::Ref<math::VxPoint> advancePath(bool snap = true);
  // Stops the object and leaves the manager.
  virtual void cancel();
  // Returns every node to the pool and drops object and callback.
  void destroy() override;
  virtual runtime::Ref<VxPath> add(double x, double y);
  // A negative index adds nothing; a large one appends.
  virtual runtime::Ref<VxPath> addAt(double x, double y, int32_t index);
  // By reference the point itself joins the list, else a pooled copy.
  virtual runtime::Ref<VxPath> addPoint(const runtime::Ref<math::VxPoint>& point, bool asReference = false);
  virtual runtime::Ref<VxPath> addPointAt(const runtime::Ref<math::VxPoint>& point, int32_t index,
                                          bool asReference = false);
  // The node leaves the list without going back to the pool.
  virtual runtime::Ref<math::VxPoint> remove(const runtime::Ref<math::VxPoint>& point);
  // An index past the end is the last node; a negative one counts from the end.
  virtual runtime::Ref<math::VxPoint> removeAt(int32_t index);
  virtual runtime::Ref<math::VxPoint> head();
  virtual runtime::Ref<math::VxPoint> tail();

  // Drops the manager and makes the scratch point; part of the bootstrap of statics.
  static void staticInit();

 private:
  int32_t nodeCount() const;
  runtime::Ref<math::VxPoint> nodeAt(int32_t index) const;
  void computePoint();
  void insertNode(const runtime::Ref<math::VxPoint>& point, int32_t index);
};

}  // namespace vorn::util
