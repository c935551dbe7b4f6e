#include "game/Main.h"

#include "runtime/Reflect.h"

const runtime::ClassInfo& Main::staticClass() {
  static const runtime::ClassInfo info("Main", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<Main>(c)
        .method(VORN_METHOD(Main, main))
        // The handler of "addedToStage"; its event is not read.
        .method(VORN_OVERLOAD(Main, init, void(const Event&)))
        .creatable(VORN_INIT_OVERLOAD(Main, void()));
  });
  return info;
}
