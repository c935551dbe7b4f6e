#pragma once
// Common base of a sprite's animations: the owning controller, the name it is
// stored under and the sprite frame number it shows. Writing curIndex moves
// the sprite's frame only while this animation is the controller's current one.

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Object.h"
#include "vorn/util/IVxDestroyable.h"

namespace vorn::animation {

class VxAnimationController;

class VxBaseAnimation : public runtime::Object, public util::IVxDestroyable {
  VORN_CLASS()
 public:
  // Weak: the controller owns its animations, a strong link back would keep both alive.
  std::weak_ptr<VxAnimationController> parent;
  std::string name;

  void init(const runtime::Ref<VxAnimationController>& parent, const std::string& name);

  virtual int32_t set_curIndex(int32_t value);
  void destroy() override;
  virtual void update();
  // Null here; the concrete animations copy themselves for another controller.
  virtual runtime::Ref<VxBaseAnimation> clone(const runtime::Ref<VxAnimationController>& parent);
  int32_t get_curIndex() const { return curIndex; }

 protected:
  // Written only through its setter, which subclasses override, or by the
  // class and its subclasses.
  int32_t curIndex = 0;
};

}  // namespace vorn::animation
