// A game controller on the real SDL backend, under a virtual X server: SDL's
// virtual joystick stands in for the device. Its d-pad and left stick must
// reach the engine's gamepad manager through the stage as hat and axis
// values, and its removal must destroy the pad. Exit status 0 when all of it
// worked; the failures are printed.

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "SmokeSupport.h"
#include "platform/Lib.h"
#include "platform/ProcessEntry.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/events/JoystickEvent.h"
#include "vorn/Statics.h"
#include "vorn/input/gamepad/VxGamepad.h"
#include "vorn/input/gamepad/VxGamepadManager.h"
#include "vorn/input/gamepad/XboxButtonID.h"
#include "vorn/math/VxPoint.h"

using namespace platform;
using runtime::make;
using vorn::input::gamepad::VxGamepad;
using vorn::input::gamepad::VxGamepadManager;
using vorn::input::gamepad::XboxButtonID;

namespace {

// A last stop for the whole run. Four steps of at most about 60 frames each add up to some 240, so
// a stuck step is reported by its own timeout before this is reached.
constexpr int kMaxFrames = 300;

using smoke::check;
using smoke::failures;

// A controller whose virtual button i is controller button i and whose
// virtual axis i is controller axis i.
int attachController() {
  // Zeroed first, so the callbacks and every field not set below stay null or 0 when SDL reads the
  // description.
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  // The d-pad's right is the highest button wanted: its number is 14, so 15 buttons are declared,
  // numbered 0 to 14.
  desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
  // One bit for each declared button or axis: 15 buttons give 0x7FFF, six axes give 0x3F. SDL
  // builds the controller mapping from these masks, so a cleared bit would leave that control
  // unmapped.
  desc.button_mask = (1u << desc.nbuttons) - 1;
  desc.axis_mask = (1u << desc.naxes) - 1;
  desc.name = "Vorn virtual controller";
  // The result is a device index, negative on failure, and not the instance id by which an opened
  // joystick is looked up.
  return SDL_JoystickAttachVirtualEx(&desc);
}

}  // namespace

// Runs a script of four steps, advanced from the frame listener. Each step waits for the effect of
// the one before, checks it, then changes the virtual device for the next. The listeners capture
// these locals by reference, so they are declared out here, where they outlive the run and can be
// judged after it.
int main() {
  int frame = 0;
  int device = -1;
  SDL_Joystick* joystick = nullptr;
  runtime::Ref<VxGamepadManager> manager;
  // Our own reference, so the pad can still be examined once the manager has dropped it.
  runtime::Ref<VxGamepad> pad;
  std::vector<std::string> events;  // joystick event types in arrival order
  int stage = 0;                    // how far the script has come
  // The frame on which the current step began; the step's timeout counts from it.
  int stageFrame = 0;

  int status = ProcessEntry::run(std::make_unique<backend::sdl::SdlBackend>(), [] { vorn::initStatics(); }, [&] {
    Lib::setPackage("ZORV", "VornPadSmoke", "org.vorn.padsmoke", "1.0");
    Lib::create(
        [&] {
          Ref<display::Stage> s = Lib::stage();
          // The manager and the recording listeners are in place before the device is attached, so
          // its arrival is not missed.
          manager = make<VxGamepadManager>();
          // All six types go into one list, which keeps their order relative to each other for the
          // checks at the end.
          for (const char* type : {events::JoystickEvent::DEVICE_ADDED, events::JoystickEvent::DEVICE_REMOVED,
                                   events::JoystickEvent::BUTTON_DOWN, events::JoystickEvent::BUTTON_UP,
                                   events::JoystickEvent::HAT_DEDA, events::JoystickEvent::AXIS_DEDA})
            s->addEventListener(type, [&events](const Ref<events::Event>& e) { events.push_back(e->type); });
          device = attachController();
          check(device >= 0, std::string("a virtual controller attaches: ") + SDL_GetError());
          s->addEventListener(events::Event::ENTER_FRAME, [&](const Ref<events::Event>&) {
            ++frame;
            // Called once a step's work is done; it also restarts the timeout.
            auto next = [&] {
              ++stage;
              stageFrame = frame;
            };
            if (stage == 0 && manager->get_numActiveGamepads() == 1) {
              pad = manager->getByID(0);
              // The lookup goes from device index to instance id to joystick. SDL finds only
              // joysticks that are already open and this program opens none itself, so a null here
              // means the backend did not.
              joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
              check(SDL_IsGameController(device), "SDL takes the virtual device for a game controller");
              check(joystick != nullptr, "the backend opened the virtual device");
              if (!joystick) {
                Lib::exit();
                return;
              }
              // These calls only set the virtual device's state; SDL turns it into events at a
              // later joystick update, so the results are checked in the next step.
              SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_PRESSED);
              // -32768 / 32767 is slightly below -1, so this value exercises the clamp, while
              // 16384 / 32767, about 0.500015, passes through unclamped.
              SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
              SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 16384);
              next();
            } else if (stage == 1 && pad->hat->x != 0 && pad->getAxisValue(XboxButtonID::LEFT_ANALOGUE_Y) != 0) {
              // The step waited for both the hat and the y axis to move, since the button and the
              // axes arrive as separate events. The same press is then checked in two forms, as
              // hat and as button.
              check(pad->hat->x == -1 && pad->hat->y == 0, "the d-pad's left arrives as hat (-1, 0)");
              check(pad->get_dpadLeft() && !pad->get_dpadRight(), "the pad reports d-pad left");
              check(pad->pressed(XboxButtonID::DPAD_LEFT), "the d-pad button arrives as button 13");
              check(pad->getAxisValue(XboxButtonID::LEFT_ANALOGUE_X) == -1, "full left clamps to axis value -1");
              check(std::fabs(pad->getAxisValue(XboxButtonID::LEFT_ANALOGUE_Y) - 16384 / 32767.0) < 1e-9,
                    "the stick's y arrives as raw / 32767, positive down");
              // Only two sticks' axes were moved, yet the event must carry the resting ones as
              // well.
              check(pad->axis && pad->axis->size() == 6, "an axis event carries all six axes");
              // Everything set above goes back to rest, as the next step waits until the pad
              // reports no input at all.
              SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_RELEASED);
              SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 0);
              SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 0);
              next();
            } else if (stage == 2 && !pad->anyInput()) {
              // Checked on the first frame without input, because a just-released state is not
              // expected to last.
              check(pad->justReleased(XboxButtonID::DPAD_LEFT), "the d-pad button is released");
              // Detaching takes the device index again; the joystick pointer is not used after
              // this.
              SDL_JoystickDetachVirtual(device);
              next();
            } else if (stage == 3 && manager->get_numActiveGamepads() == 0) {
              check(!pad->connected, "removing the device destroys its pad");
              // Moves to step 4, which has no branch of its own: it marks the script as complete
              // and switches off the timeout.
              next();
              Lib::exit();
            }
            // Names the step that hung, which the overall frame limit could not tell.
            if (stage < 4 && frame - stageFrame > 60) {
              check(false, "stuck at step " + std::to_string(stage) + " of the script");
              Lib::exit();
            }
            if (frame >= kMaxFrames) Lib::exit();
          });
        },
        160, 120, 30, 0, 0, "Vorn pad smoke test");
  });

  check(status == 0, "the program ran to its end");
  check(stage == 4, "the whole script ran");
  // The whole event list in one line, added to the order checks so that a failure shows what did
  // arrive.
  std::string seen;
  for (const auto& e : events) seen += e + " ";
  // The hat follows its d-pad button, for the press and for the release.
  auto at = [&](const std::string& type, std::size_t from) {
    // The search begins at `from` itself, so a hat event can be looked for from the position of
    // its button event onwards.
    for (std::size_t i = from; i < events.size(); ++i)
      if (events[i] == type) return i;
    return events.size();
  };
  std::size_t added = at("deviceAdded", 0), down = at("buttonDown", 0), up = at("buttonUp", 0);
  check(added == 0, "deviceAdded comes first: " + seen);
  check(down < events.size() && at("hatDeda", down) == down + 1, "a hatDeda right after the d-pad press: " + seen);
  check(up < events.size() && at("hatDeda", up) == up + 1, "a hatDeda right after the d-pad release: " + seen);
  // The list is tested for being empty first, since back() on an empty vector is undefined.
  check(!events.empty() && events.back() == "deviceRemoved", "deviceRemoved comes last: " + seen);
  for (const auto& f : failures) std::fprintf(stderr, "pad smoke: FAILED: %s\n", f.c_str());
  if (failures.empty()) std::printf("pad smoke: d-pad, stick and removal all arrived (%d frames)\n", frame);
  return failures.empty() ? 0 : 1;
}
