#pragma once
// The display objects that listen for "enterFrame", in the order of their
// first registration (internal; a Context state).
//
// Held weakly: a listening object that nobody else keeps is dropped, on the
// stage or not. An object that removes its listener keeps its place and is
// skipped until it listens again.

#include <memory>
#include <vector>

#include "platform/Ref.h"

namespace platform::display {

class DisplayObject;

class EnterFrameRegistry {
 public:
  // Records the object once; later calls keep its first place.
  void add(const Ref<DisplayObject>& object);
  // Replaces `out` with the live objects that have an "enterFrame" listener
  // now, in order (the stage among them when it listens), reusing its room.
  // Drops the dead entries.
  void snapshot(std::vector<Ref<DisplayObject>>& out);

 private:
  std::vector<std::weak_ptr<DisplayObject>> entries_;
};

}  // namespace platform::display
