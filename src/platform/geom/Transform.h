#pragma once
// A display object's transform as a value holder: its colour transform (read
// and written as a copy), its local matrix and its concatenated matrix.
//
// Refers to its owner weakly (the owner keeps the Transform); once the owner
// is gone reads give identities and writes do nothing.

#include <memory>

#include "platform/Ref.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "runtime/Object.h"

namespace platform::display {
class DisplayObject;
}

namespace platform::geom {

class Transform : public runtime::Object {
 public:
  void init(const Ref<display::DisplayObject>& owner);

  ColorTransform get_colorTransform() const;
  void set_colorTransform(const ColorTransform& value);
  Matrix get_matrix() const;
  Matrix get_concatenatedMatrix() const;

 private:
  std::weak_ptr<display::DisplayObject> owner_;
};

}  // namespace platform::geom
