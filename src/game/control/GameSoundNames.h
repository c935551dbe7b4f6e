/*
 * Describes each sound class for lookup by name, offering its resource name and a way to create
 * it.
 */
#pragma once
// The members by name of the game's sounds, one table for each.

#include <string>

#include "game/control/GameSound.h"
#include "runtime/Reflect.h"

namespace control {

template <const char* Name>
const runtime::ClassInfo& GameSound<Name>::staticClass() {
  // This static exists once per instantiation, so every sound has its own description, built on
  // first use: Name "Coin" registers "control.Sound_Coin".
  static const runtime::ClassInfo info(std::string("control.Sound_") + Name, &Object::staticClass(),
                                       [](runtime::ClassInfo& c) {
                                         runtime::ClassBuilder<GameSound>(c)
                                             .staticProp("resourceName",
                                                         [] { return runtime::toDynamic(resourceName()); })
                                             .creatable();
                                       });
  return info;
}

}  // namespace control
