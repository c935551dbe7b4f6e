#pragma once
// The engine's axis-aligned rectangle of doubles: world bounds, object boxes,
// separation rectangles, camera deadzones and quad-tree nodes.
//
// Pooled like points: taken with get, given back with put. The four values are
// plain fields written directly; left, right, top and bottom are derived
// properties reached through their virtual accessors. Nothing corrects a
// negative width or height.

#include "platform/geom/Rectangle.h"
#include "runtime/Object.h"
#include "runtime/Ref.h"
#include "vorn/util/IVxDestroyable.h"
#include "vorn/util/IVxPooled.h"
#include "vorn/util/VxPool.h"

namespace vorn::math {

class VxPoint;

class VxRect : public runtime::Object, public util::IVxPooled, public util::IVxDestroyable {
  VORN_CLASS()
 public:
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  bool _weak = false;
  bool _inPool = false;

  static inline runtime::Ref<util::VxPool<VxRect>> _pool;

  // Stores the values directly; no virtual operation runs.
  void init(double x = 0, double y = 0, double width = 0, double height = 0);

  static runtime::Ref<VxRect> get(double x = 0, double y = 0, double width = 0, double height = 0);
  static runtime::Ref<VxRect> weak(double x = 0, double y = 0, double width = 0, double height = 0);

  void put() override;
  virtual void putWeak();
  virtual runtime::Ref<VxRect> setSize(double width, double height);
  virtual runtime::Ref<VxRect> set(double x = 0, double y = 0, double width = 0, double height = 0);
  virtual runtime::Ref<VxRect> copyFrom(const runtime::Ref<VxRect>& rect);
  virtual runtime::Ref<VxRect> copyTo(const runtime::Ref<VxRect>& rect);
  virtual runtime::Ref<VxRect> copyFromFlash(const platform::geom::Rectangle& rect);
  virtual platform::geom::Rectangle& copyToFlash(platform::geom::Rectangle& rect);
  // Strict on every side: rectangles that only touch do not overlap.
  virtual bool overlaps(const runtime::Ref<VxRect>& rect);
  // Edges count as inside.
  virtual bool containsVxPoint(const runtime::Ref<VxPoint>& point);
  // Grows to the bounding box of both ("union" by name); NaN propagates.
  virtual runtime::Ref<VxRect> union_(const runtime::Ref<VxRect>& rect);
  virtual runtime::Ref<VxRect> floor();
  virtual runtime::Ref<VxRect> ceil();
  void destroy() override;

  // Setting left or top keeps the opposite edge in place.
  virtual double get_left() const;
  virtual double set_left(double value);
  virtual double get_right() const;
  virtual double set_right(double value);
  virtual double get_top() const;
  virtual double set_top(double value);
  virtual double get_bottom() const;
  virtual double set_bottom(double value);

  std::string toString() const override;

  // Makes the pool fresh; part of the bootstrap of statics.
  static void staticInit();
};

}  // namespace vorn::math
