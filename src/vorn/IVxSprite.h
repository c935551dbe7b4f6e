#pragma once
// The sprite contract as an interface, for code that places and moves objects
// without depending on VxSprite (particles). The members mean what they mean
// on VxObject and VxSprite; the points are the object's own, so writing into
// them moves, scales or turns the object.

#include <cstdint>

#include "runtime/Ref.h"

namespace vorn::math {
class VxPoint;
}

namespace vorn {

class IVxSprite {
 public:
  virtual ~IVxSprite() = default;

  virtual double get_x() const = 0;
  virtual double set_x(double value) = 0;
  virtual double get_y() const = 0;
  virtual double set_y(double value) = 0;
  virtual double get_alpha() const = 0;
  virtual double set_alpha(double value) = 0;
  virtual double get_angle() const = 0;
  virtual double set_angle(double value) = 0;
  virtual int32_t get_facing() const = 0;
  virtual int32_t set_facing(int32_t direction) = 0;
  virtual bool get_moves() const = 0;
  virtual bool set_moves(bool value) = 0;
  virtual bool get_immovable() const = 0;
  virtual bool set_immovable(bool value) = 0;

  virtual runtime::Ref<math::VxPoint> get_offset() const = 0;
  virtual runtime::Ref<math::VxPoint> get_origin() const = 0;
  virtual runtime::Ref<math::VxPoint> get_scale() const = 0;
  virtual runtime::Ref<math::VxPoint> get_velocity() const = 0;
  virtual runtime::Ref<math::VxPoint> get_maxVelocity() const = 0;
  virtual runtime::Ref<math::VxPoint> get_acceleration() const = 0;
  virtual runtime::Ref<math::VxPoint> get_drag() const = 0;
  virtual runtime::Ref<math::VxPoint> get_scrollFactor() const = 0;

  virtual void reset(double x, double y) = 0;
  virtual void setPosition(double x = 0, double y = 0) = 0;
};

}  // namespace vorn
