/*
 * Describes GameClass to the runtime as a child of VxGame, creatable by name, with create callable
 * but step left out.
 */
#include "game/GameClass.h"

#include "runtime/Reflect.h"

const runtime::ClassInfo& GameClass::staticClass() {
  static const runtime::ClassInfo info("GameClass", &VxGame::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<GameClass>(c).method(VORN_METHOD(GameClass, create)).creatable(VORN_INIT(GameClass));
  });
  return info;
}
