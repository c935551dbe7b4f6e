#pragma once
// A state opened on top of another (a pause screen, a dialog), with a
// background colour of its own that never touches the cameras' colour.

#include <cstdint>
#include <memory>

#include "runtime/Callback.h"
#include "vorn/VxState.h"

namespace vorn {

namespace system {
class VxBGSprite;
}

class VxSubState : public VxState {
  VORN_CLASS()
 public:
  runtime::Callback<void()> closeCallback;
  runtime::Ref<system::VxBGSprite> _bgSprite;
  // Weak: the parent holds its substate, and a strong link back would keep both alive.
  std::weak_ptr<VxState> _parentState;
  bool _created = false;

  // The colour's top byte is its alpha; 0 is fully transparent.
  void init(uint32_t bgColor = 0);

  // Asks the parent to close this substate at its next tryUpdate.
  virtual void close();

  void destroy() override;
  void draw() override;
  uint32_t get_bgColor() const override;
  uint32_t set_bgColor(uint32_t color) override;

 protected:
  // Written only through its setter, which subclasses override, or by the
  // class and its subclasses.
  uint32_t _bgColor = 0;
};

}  // namespace vorn
