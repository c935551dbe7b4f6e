#pragma once
// The engine's 2D point and vector of doubles.
//
// Points are taken from the shared pool with get and given back with put, so a
// warm pool makes no new points per frame. A weak point (made with weak) is
// meant for a single use as an argument: the operations that consume point
// arguments (addPoint, subtractPoint, distanceTo, rotate, angleBetween) give
// it back to the pool themselves.
//
// `x` and `y` are public for reading only: every write, inside this class or
// from outside, goes through the virtual set_x / set_y, which subclasses such
// as VxCallbackPoint override to see each change.

#include "platform/geom/Point.h"
#include "runtime/Object.h"
#include "runtime/Ref.h"
#include "vorn/util/IVxDestroyable.h"
#include "vorn/util/IVxPooled.h"
#include "vorn/util/VxPool.h"

namespace vorn::math {

class VxRect;

class VxPoint : public runtime::Object, public util::IVxPooled, public util::IVxDestroyable {
  VORN_CLASS()
 public:
  double x = 0;  // read only; write through set_x
  double y = 0;  // read only; write through set_y
  bool _weak = false;
  bool _inPool = false;

  static inline runtime::Ref<util::VxPool<VxPoint>> _pool;

  // Construction runs the virtual set, so a subclass's set already runs here.
  void init(double x = 0, double y = 0);

  static runtime::Ref<VxPoint> get(double x = 0, double y = 0);
  static runtime::Ref<VxPoint> weak(double x = 0, double y = 0);
  static bool equal(const runtime::Ref<VxPoint>& a, const runtime::Ref<VxPoint>& b);

  void put() override;
  virtual void putWeak();
  virtual runtime::Ref<VxPoint> set(double x = 0, double y = 0);
  virtual runtime::Ref<VxPoint> add(double x = 0, double y = 0);
  virtual runtime::Ref<VxPoint> addPoint(const runtime::Ref<VxPoint>& point);
  virtual runtime::Ref<VxPoint> subtract(double x = 0, double y = 0);
  virtual runtime::Ref<VxPoint> subtractPoint(const runtime::Ref<VxPoint>& point);
  virtual runtime::Ref<VxPoint> copyFrom(const runtime::Ref<VxPoint>& point);
  // A null target is a point taken with get().
  virtual runtime::Ref<VxPoint> copyTo(runtime::Ref<VxPoint> point = nullptr);
  virtual runtime::Ref<VxPoint> copyFromFlash(const platform::geom::Point& point);
  virtual platform::geom::Point& copyToFlash(platform::geom::Point& point);
  virtual bool inCoords(double rectX, double rectY, double width, double height);
  virtual bool inVxRect(const runtime::Ref<VxRect>& rect);
  virtual double distanceTo(const runtime::Ref<VxPoint>& point);
  virtual runtime::Ref<VxPoint> floor();
  virtual runtime::Ref<VxPoint> ceil();
  virtual runtime::Ref<VxPoint> rotate(const runtime::Ref<VxPoint>& pivot, double angle);
  virtual double angleBetween(const runtime::Ref<VxPoint>& point);
  void destroy() override;
  virtual double set_x(double value);
  virtual double set_y(double value);

  std::string toString() const override;

  // Makes the pool fresh; part of the bootstrap of statics.
  static void staticInit();
};

}  // namespace vorn::math
