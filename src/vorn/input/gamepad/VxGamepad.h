#pragma once
// The state of one connected gamepad: buttons by id, the device's axis values,
// the hat switch, the track ball and the dead zone. The gamepad manager makes
// one per device, writes the fields from the platform's joystick events and
// updates, resets and destroys it; everyone else only queries it.

#include <cstdint>
#include <vector>

#include "runtime/Object.h"
#include "runtime/Ref.h"
#include "vorn/input/VxInputState.h"
#include "vorn/util/IVxDestroyable.h"

namespace vorn::math {
class VxPoint;
}

namespace vorn::input::gamepad {

class VxGamepadButton;

class VxGamepad : public runtime::Object, public util::IVxDestroyable {
  VORN_CLASS()
 public:
  using ButtonList = std::vector<runtime::Ref<VxGamepadButton>>;
  using AxisList = std::vector<double>;

  static constexpr int32_t JUST_RELEASED = VxInputState::JUST_RELEASED;
  static constexpr int32_t RELEASED = VxInputState::RELEASED;
  static constexpr int32_t PRESSED = VxInputState::PRESSED;
  static constexpr int32_t JUST_PRESSED = VxInputState::JUST_PRESSED;

  int32_t id = 0;
  // Indexed by button id, null where a button was never asked for; null once
  // the pad is destroyed, as are axis, hat and ball.
  runtime::Ref<ButtonList> buttons;
  bool connected = false;
  double deadZone = DEFAULT_DEAD_ZONE;
  runtime::Ref<math::VxPoint> hat;
  runtime::Ref<math::VxPoint> ball;
  // The array the latest "axisDeda" delivered (the event's own object).
  runtime::Ref<AxisList> axis;

  // A global dead zone of 0 keeps the pad's default.
  void init(int32_t id, double globalDeadZone = 0);

  // Creates the button on first use; a negative id gets none (null).
  virtual runtime::Ref<VxGamepadButton> getButton(int32_t buttonID);
  virtual void update();
  virtual void reset();
  void destroy() override;
  virtual bool checkStatus(int32_t buttonID, int32_t status);
  virtual bool anyPressed(const std::vector<int32_t>& buttonIDs);
  virtual bool anyJustPressed(const std::vector<int32_t>& buttonIDs);
  virtual bool anyJustReleased(const std::vector<int32_t>& buttonIDs);
  virtual bool pressed(int32_t buttonID);
  virtual bool justPressed(int32_t buttonID);
  virtual bool justReleased(int32_t buttonID);
  virtual int32_t firstPressedButtonID();
  virtual int32_t firstJustPressedButtonID();
  virtual int32_t firstJustReleasedButtonID();
  virtual double getAxis(int32_t axisID);
  virtual double getXAxis(int32_t axisID);
  virtual double getYAxis(int32_t axisID);
  virtual bool anyButton();
  virtual bool anyInput();
  virtual double getAxisValue(int32_t axisID);
  virtual bool get_dpadUp();
  virtual bool get_dpadDown();
  virtual bool get_dpadLeft();
  virtual bool get_dpadRight();

 private:
  // The starting dead zone and number of axes.
  static constexpr double DEFAULT_DEAD_ZONE = 0.15;
  static constexpr std::size_t DEFAULT_AXES = 6;
  // The existing button of that id, or null; never creates one.
  VxGamepadButton* existing(int32_t buttonID) const;
};

}  // namespace vorn::input::gamepad
