#pragma once
// The contract of objects that belong to the pool of their class.
//
// Implementers also keep a public Bool field `_inPool`, true while the object
// sits in its pool, so that put can skip the pool's duplicate scan.

namespace vorn::util {

class IVxPooled {
 public:
  virtual ~IVxPooled() = default;

  // Returns the object to the pool of its class.
  virtual void put() = 0;
};

}  // namespace vorn::util
