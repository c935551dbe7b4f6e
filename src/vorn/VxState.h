#pragma once
// One screen of the game: a group of the screen's objects, created once when
// it becomes current. It may host one substate on top of it; opening and
// closing one are requests applied at the state's next tryUpdate.

#include <cstdint>

#include "vorn/VxBasic.h"
#include "vorn/group/VxTypedGroup.h"

namespace vorn {

class VxSubState;

class VxState : public group::VxTypedGroup<VxBasic> {
  VORN_CLASS()
 public:
  bool persistentUpdate = false;
  bool persistentDraw = true;
  bool destroySubStates = true;
  runtime::Ref<VxSubState> subState;
  runtime::Ref<VxSubState> _requestedSubState;
  bool _requestSubStateReset = false;

  // A maximum size of 0 means no limit.
  void init(int32_t maxSize = 0);

  virtual void create() {}
  virtual void openSubState(const runtime::Ref<VxSubState>& subState);
  virtual void closeSubState();
  virtual void resetSubState();
  virtual void onFocusLost() {}
  virtual void onFocus() {}
  virtual void onResize(int32_t width, int32_t height);
  // Called by the game object once per step instead of update.
  virtual void tryUpdate();
  // The cameras' background colour.
  virtual uint32_t get_bgColor() const;
  virtual uint32_t set_bgColor(uint32_t color);

  void destroy() override;
  void draw() override;
};

}  // namespace vorn
