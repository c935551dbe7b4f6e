#pragma once
// The lifetime contract: owners release engine objects explicitly.

namespace vorn::util {

class IVxDestroyable {
 public:
  virtual ~IVxDestroyable() = default;

  // Releases what the object holds and leaves it inert. A pooled object's
  // destroy runs every time it goes back to its pool, so it must leave the
  // object fit to be handed out again once its values are set.
  virtual void destroy() = 0;
};

}  // namespace vorn::util
