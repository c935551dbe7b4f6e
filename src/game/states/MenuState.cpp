#include "game/states/MenuState.h"

#include "game/control/TmInput.h"
#include "runtime/Reflect.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"

namespace states {

using vorn::VxG;

void MenuState::create() {
  VxState::create();
  VxG::camera->bgColor = 0xFF000000;
  VxG::camera->set_width(160);
  VxG::camera->set_height(120);
  VxG::camera->setScrollBoundsRect(0, 0, 160, 120, true);
  // First, so that the buttons are sampled before anything reads them.
  add(runtime::make<control::TmInput>());
}

const runtime::ClassInfo& MenuState::staticClass() {
  static const runtime::ClassInfo info("states.MenuState", &VxState::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<MenuState>(c).creatable();
  });
  return info;
}

}  // namespace states
