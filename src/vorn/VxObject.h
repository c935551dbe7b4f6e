#pragma once
// The engine's moving box: a basic object with a position and size, motion on
// both axes and in rotation, collision settings and flags, health and a few
// geometric tests. Sprites, sprite groups, tile maps and tiles build on it.
//
// An object moves itself in update (position into `last` first, touching into
// wasTouching last); collision later in the same step (separate) pushes it and
// sets `touching`, which therefore stays readable until the next update.

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/Callback.h"
#include "vorn/VxBasic.h"
#include "vorn/math/VxPoint.h"
#include "vorn/math/VxRect.h"

namespace vorn {

class VxCamera;

class VxObject : public VxBasic {
  VORN_CLASS()
 public:
  // Signature of separation and of overlap process/notify callbacks.
  using PairCallback = runtime::Callback<bool(runtime::Ref<VxObject>, runtime::Ref<VxObject>)>;

  // Read by every separation; writable by name.
  static inline double SEPARATE_BIAS = 4.0;

  static constexpr int32_t LEFT = 0x0001;
  static constexpr int32_t RIGHT = 0x0010;
  static constexpr int32_t UP = 0x0100;
  static constexpr int32_t DOWN = 0x1000;
  static constexpr int32_t NONE = 0;
  static constexpr int32_t CEILING = UP;
  static constexpr int32_t FLOOR = DOWN;
  static constexpr int32_t WALL = LEFT | RIGHT;
  static constexpr int32_t ANY = LEFT | RIGHT | UP | DOWN;

  runtime::Ref<math::VxPoint> scrollFactor;
  runtime::Ref<math::VxPoint> velocity;
  runtime::Ref<math::VxPoint> acceleration;
  runtime::Ref<math::VxPoint> drag;
  runtime::Ref<math::VxPoint> maxVelocity;
  runtime::Ref<math::VxPoint> last;
  double mass = 1;
  double elasticity = 0;
  double angularVelocity = 0;
  double angularAcceleration = 0;
  double angularDrag = 0;
  double maxAngular = 10000;
  double health = 1;
  int32_t touching = NONE;
  int32_t wasTouching = NONE;
  int32_t allowCollisions = ANY;
  bool collisonXDrag = true;

  void init(double x = 0, double y = 0, double width = 0, double height = 0);

  void destroy() override;
  void update() override;
  void draw() override;
  std::string toString() const override;

  virtual void initVars();
  virtual void initMotionVars();
  virtual void updateMotion();
  virtual bool overlaps(const runtime::Ref<VxBasic>& objectOrGroup, bool inScreenSpace = false,
                        const runtime::Ref<VxCamera>& camera = nullptr);
  virtual bool overlapsCallback(const runtime::Ref<VxBasic>& objectOrGroup, double x, double y, bool inScreenSpace,
                                const runtime::Ref<VxCamera>& camera);
  virtual bool overlapsAt(double x, double y, const runtime::Ref<VxBasic>& objectOrGroup, bool inScreenSpace = false,
                          const runtime::Ref<VxCamera>& camera = nullptr);
  virtual bool overlapsAtCallback(const runtime::Ref<VxBasic>& objectOrGroup, double x, double y,
                                  bool inScreenSpace, const runtime::Ref<VxCamera>& camera);
  virtual bool overlapsPoint(const runtime::Ref<math::VxPoint>& point, bool inScreenSpace = false,
                             const runtime::Ref<VxCamera>& camera = nullptr);
  virtual bool inWorldBounds();
  virtual runtime::Ref<math::VxPoint> getScreenXY(runtime::Ref<math::VxPoint> point = nullptr,
                                                  runtime::Ref<VxCamera> camera = nullptr);
  virtual runtime::Ref<math::VxPoint> getMidpoint(runtime::Ref<math::VxPoint> point = nullptr);
  virtual void reset(double x, double y);
  virtual bool isOnScreen(runtime::Ref<VxCamera> camera = nullptr);
  virtual bool isPixelPerfectRender(runtime::Ref<VxCamera> camera = nullptr);
  virtual bool isTouching(int32_t direction);
  virtual bool justTouched(int32_t direction);
  virtual void hurt(double damage);
  virtual void setPosition(double x = 0, double y = 0);
  virtual void setSize(double width, double height);
  virtual runtime::Ref<math::VxPoint> toPoint();
  virtual runtime::Ref<math::VxRect> toRect();
  virtual double set_x(double value);
  virtual double set_y(double value);
  virtual double set_width(double value);
  virtual double set_height(double value);
  virtual double get_width() const;
  virtual double get_height() const;
  virtual bool get_solid() const;
  virtual bool set_solid(bool value);
  virtual double set_angle(double value);
  virtual bool set_moves(bool value);
  virtual bool set_immovable(bool value);
  virtual bool set_pixelPerfectRender(bool value);

  // Readers of the setter-backed fields and of the scratch point.
  double get_x() const { return x; }
  double get_y() const { return y; }
  double get_angle() const { return angle; }
  bool get_moves() const { return moves; }
  bool get_immovable() const { return immovable; }
  const std::optional<bool>& get_pixelPerfectRender() const { return pixelPerfectRender; }
  const runtime::Ref<math::VxPoint>& get_point() const { return _point; }

  // Pushes two overlapping objects apart on both axes; true when either axis moved one.
  static bool separate(const runtime::Ref<VxObject>& first, const runtime::Ref<VxObject>& second);
  static bool separateX(const runtime::Ref<VxObject>& first, const runtime::Ref<VxObject>& second);
  static bool separateY(const runtime::Ref<VxObject>& first, const runtime::Ref<VxObject>& second);

  // The scratch rectangles, taken from a fresh pool; part of the bootstrap of statics.
  static void staticInit();

 protected:
  // Scratch swept boxes of separation, made once by staticInit.
  static inline runtime::Ref<math::VxRect> _firstSeparateVxRect;
  static inline runtime::Ref<math::VxRect> _secondSeparateVxRect;

  // Written only through their setters, which subclasses override, or by the
  // class and its subclasses.
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  std::optional<bool> pixelPerfectRender;  // empty: the camera decides
  double angle = 0;
  bool moves = true;
  bool immovable = false;
  runtime::Ref<math::VxPoint> _point;
};

}  // namespace vorn
