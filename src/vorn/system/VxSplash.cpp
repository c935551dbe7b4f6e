#include "vorn/system/VxSplash.h"

#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/VxGame.h"

namespace vorn::system {

void VxSplash::update() {
  VxState::update();
  if (VxG::game->_requestedState.get() != this) return;  // already handed over
  auto next = std::dynamic_pointer_cast<VxState>(nextState->createInstance());
  if (!next) throw runtime::Error("Invalid Cast");
  VxG::game->_requestedState = next;
  VxG::game->_gameJustStarted = true;
}

void VxSplash::staticInit() {
  staticClass();
  nextState = nullptr;
}

const runtime::ClassInfo& VxSplash::staticClass() {
  static const runtime::ClassInfo info("vorn.system.VxSplash", &VxState::staticClass(),
                                       [](runtime::ClassInfo& c) { runtime::ClassBuilder<VxSplash>(c).creatable(); });
  return info;
}

}  // namespace vorn::system
