/*
 * Hands a key's name to VxInput as its identifier, wrapped in a Dynamic.
 */
#include "vorn/input/keyboard/VxKey.h"

#include "runtime/Reflect.h"

namespace vorn::input::keyboard {

void VxKey::init(const std::string& name) { VxInput::init(runtime::Dynamic(name)); }

void VxKey::staticInit() { staticClass(); }

}  // namespace vorn::input::keyboard
