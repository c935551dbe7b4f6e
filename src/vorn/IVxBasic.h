#pragma once
// The basic contract as an interface, for objects handled without being a
// VxBasic (particles).

#include <cstdint>
#include <string>

#include "vorn/util/IVxDestroyable.h"

namespace vorn {

class IVxBasic : public util::IVxDestroyable {
 public:
  virtual int32_t get_ID() const = 0;
  virtual bool get_active() const = 0;
  virtual bool get_visible() const = 0;
  virtual bool get_alive() const = 0;
  virtual bool get_exists() const = 0;

  virtual void draw() = 0;
  virtual void update() = 0;
  virtual void kill() = 0;
  virtual void revive() = 0;
  virtual std::string toString() const = 0;
};

}  // namespace vorn
