/*
 * Keeps the child list and each child's weak parent link in step, and tells subtrees when they
 * join or leave the stage. Both ways of adding go through addChildAt, which detaches the child
 * from an old parent and lets insert link and announce it. Listeners run in the middle of these
 * calls and may change the same lists, so indices are looked up or clamped again after each
 * dispatch.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>
#include <cstring>

#include "platform/PlatformError.h"
#include "platform/events/Event.h"

namespace platform::display {

Ref<DisplayObject> DisplayObjectContainer::addChild(const Ref<DisplayObject>& child) {
  return addChildAt(child, get_numChildren());
}

Ref<DisplayObject> DisplayObjectContainer::addChildAt(const Ref<DisplayObject>& child, int32_t index) {
  if (!child) return nullptr;
  for (const DisplayObject* p = this; p; p = p->parent_.lock().get())
    if (p == child.get()) throw PlatformError("addChild: an object cannot contain itself");
  // Checked before anything is detached, so a bad index leaves both parents unchanged. The count
  // itself is allowed and means the end.
  if (index < 0 || index > get_numChildren()) throw PlatformError("addChildAt: index out of range");
  if (child->get_parent().get() == this) {
    // Only a move within this list: no events.
    int32_t at = getChildIndex(child);
    children_.erase(children_.begin() + at);
    // The index is the final position, applied after the erase. In [A, B, C], moving A to 1 gives
    // [B, A, C]; moving it to 3 is clamped to 2 and gives [B, C, A].
    size_t to = std::min(static_cast<size_t>(index), children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(to), child);
    return child;
  }
  if (auto old = child->get_parent()) old->removeChild(child);
  // A "removedFromStage" listener may have re-parented the child meanwhile.
  if (auto other = child->get_parent()) {
    int32_t at = other->getChildIndex(child);
    if (at >= 0) other->children_.erase(other->children_.begin() + at);
    child->parent_.reset();
  }
  // Clamped again because listeners run by removeChild may have shortened this list since the
  // range check.
  insert(child, std::min(static_cast<size_t>(index), children_.size()));
  return child;
}

void DisplayObjectContainer::insert(const Ref<DisplayObject>& child, size_t index) {
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
  // Linked before the dispatch, so that a listener can already reach the stage from the child.
  child->parent_ = self<DisplayObjectContainer>();
  if (get_stage()) dispatchToSubtree(child, events::Event::ADDED_TO_STAGE);
}

Ref<DisplayObject> DisplayObjectContainer::removeChild(const Ref<DisplayObject>& child) {
  // Null also has index -1, so it is simply handed back.
  if (getChildIndex(child) < 0) return child;
  // Dispatched while still attached, so listeners can reach the stage.
  if (get_stage()) dispatchToSubtree(child, events::Event::REMOVED_FROM_STAGE);
  // Looked up anew, as a listener may have moved or removed the child. When it is gone from this
  // list, its parent link is left alone, for it may name a new parent.
  int32_t at = getChildIndex(child);
  if (at >= 0) {
    children_.erase(children_.begin() + at);
    child->parent_.reset();
  }
  return child;
}

Ref<DisplayObject> DisplayObjectContainer::removeChildAt(int32_t index) {
  if (index < 0 || index >= get_numChildren()) return nullptr;
  Ref<DisplayObject> child = children_[static_cast<size_t>(index)];
  return removeChild(child);
}

void DisplayObjectContainer::removeChildren(int32_t begin, int32_t end) {
  begin = std::max(begin, 0);
  end = std::min(end, get_numChildren() - 1);
  // The removals repeat at begin because later children slide down: with five children, 1 to 3
  // removes index 1 three times and leaves the first and last. The second condition stops the loop
  // if listeners shorten the list.
  for (int32_t n = end - begin + 1; n > 0 && begin < get_numChildren(); --n) removeChildAt(begin);
}

Ref<DisplayObject> DisplayObjectContainer::getChildAt(int32_t index) const {
  if (index < 0 || index >= get_numChildren()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int32_t DisplayObjectContainer::getChildIndex(const Ref<DisplayObject>& child) const {
  if (!child) return -1;
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i] == child) return static_cast<int32_t>(i);
  return -1;
}

bool DisplayObjectContainer::contains(const Ref<DisplayObject>& child) const {
  for (const DisplayObject* p = child.get(); p; p = p->parent_.lock().get())
    if (p == this) return true;
  return false;
}

void DisplayObjectContainer::dispatchToSubtree(const Ref<DisplayObject>& object, const char* type) {
  bool joining = std::strcmp(type, events::Event::ADDED_TO_STAGE) == 0;
  if (object->onStageNotified_ != joining) {
    // Set before the dispatch, so a nested call made by a listener finds the object already told.
    // An object that is skipped still has its descendants visited.
    object->onStageNotified_ = joining;
    object->dispatchEvent(make<events::Event>(type));
  }
  auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(object);
  if (!container) return;
  for (int32_t i = 0; i < container->get_numChildren(); ++i) {
    // A copy: listeners may reshape the list while the child hears the event.
    Ref<DisplayObject> child = container->children_[static_cast<size_t>(i)];
    dispatchToSubtree(child, type);
  }
}

std::optional<geom::Rectangle> DisplayObjectContainer::childrenBounds() {
  std::optional<geom::Rectangle> all;
  for (size_t i = 0; i < children_.size(); ++i) {
    auto b = children_[i]->fullBounds();
    // A child's box is in its own space; its local matrix brings it into this container's content
    // space.
    if (b) all = unite(all, transformBox(children_[i]->localMatrix(), *b));
  }
  return all;
}

}  // namespace platform::display
