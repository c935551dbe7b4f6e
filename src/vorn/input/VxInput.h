#pragma once
// One digital input (a key, a pad button): its state now and before the last
// change. Events call press/release at once; the owning manager calls update
// once per step, so each just-state is seen in exactly one step.
//
// The identifier is a dynamic value: a key's name for keys, a button id for
// gamepad buttons.

#include <cstdint>

#include "runtime/Dynamic.h"
#include "runtime/Object.h"
#include "vorn/input/VxInputState.h"

namespace vorn::input {

class VxInput : public runtime::Object {
  VORN_CLASS()
 public:
  runtime::Dynamic ID;
  int32_t current = VxInputState::RELEASED;
  int32_t last = VxInputState::RELEASED;

  void init(runtime::Dynamic id);

  virtual void press();
  virtual void release();
  virtual void update();
  virtual void reset();
  virtual bool hasState(int32_t state);
  virtual bool get_justReleased();
  virtual bool get_released();
  virtual bool get_pressed();
  virtual bool get_justPressed();
};

}  // namespace vorn::input
