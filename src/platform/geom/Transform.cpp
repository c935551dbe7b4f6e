/*
 * Forwards each call to the owning display object, locking the weak reference so the object stays
 * alive until the call is over.
 */
#include "platform/geom/Transform.h"

#include "platform/display/DisplayObject.h"

namespace platform::geom {

// Until this runs the reference is empty, so getters return default values and the setter does
// nothing.
void Transform::init(const Ref<display::DisplayObject>& owner) { owner_ = owner; }

ColorTransform Transform::get_colorTransform() const {
  auto owner = owner_.lock();
  return owner ? owner->colorTransform() : ColorTransform();
}

void Transform::set_colorTransform(const ColorTransform& value) {
  if (auto owner = owner_.lock()) owner->setColorTransform(value);
}

Matrix Transform::get_matrix() const {
  auto owner = owner_.lock();
  return owner ? owner->localMatrix() : Matrix();
}

Matrix Transform::get_concatenatedMatrix() const {
  auto owner = owner_.lock();
  return owner ? owner->concatenatedMatrix() : Matrix();
}

}  // namespace platform::geom
