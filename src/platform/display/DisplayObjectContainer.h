#pragma once
// A display object with children, drawn bottom (index 0) to top.
//
// Adding or removing a subtree that joins or leaves the stage dispatches
// "addedToStage" / "removedFromStage" to it and each descendant (pre-order)
// before the call returns.

#include <cstdint>
#include <vector>

#include "platform/Ref.h"
#include "platform/display/DisplayObject.h"

namespace platform::display {

class DisplayObjectContainer : public DisplayObject {
 public:
  void init() { DisplayObject::init(); }

  // Appends, or moves an existing child to the top (no events then).
  Ref<DisplayObject> addChild(const Ref<DisplayObject>& child);
  // Index in [0, numChildren]; children at and above it move up by one.
  Ref<DisplayObject> addChildAt(const Ref<DisplayObject>& child, int32_t index);
  // A non-child is left alone and returned.
  Ref<DisplayObject> removeChild(const Ref<DisplayObject>& child);
  // Out of range: nothing, null.
  Ref<DisplayObject> removeChildAt(int32_t index);
  // Removes the children from begin to end, both included (clipped to the list).
  void removeChildren(int32_t begin = 0, int32_t end = 0x7FFFFFFF);
  Ref<DisplayObject> getChildAt(int32_t index) const;
  int32_t getChildIndex(const Ref<DisplayObject>& child) const;
  // True for this object itself and every descendant.
  bool contains(const Ref<DisplayObject>& child) const;
  int32_t get_numChildren() const { return static_cast<int32_t>(children_.size()); }
  bool get_mouseChildren() const { return mouseChildren_; }
  void set_mouseChildren(bool v) { mouseChildren_ = v; }

  // Dispatches type to object and then its descendants in pre-order (internal;
  // the stage uses it too).
  static void dispatchToSubtree(const Ref<DisplayObject>& object, const char* type);

 protected:
  std::optional<geom::Rectangle> childrenBounds() override;

 private:
  // Inserts a child that has no parent; dispatches "addedToStage" when on stage.
  void insert(const Ref<DisplayObject>& child, size_t index);

  std::vector<Ref<DisplayObject>> children_;
  bool mouseChildren_ = true;
};

}  // namespace platform::display
