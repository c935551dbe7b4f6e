#include "game/Main.h"

#include "game/GameClass.h"
#include "platform/Lib.h"
#include "runtime/Reflect.h"

void Main::main() { platform::Lib::current()->addChild(runtime::make<Main>()); }

void Main::init() {
  Sprite::init();
  if (get_stage()) {
    init(nullptr);
    return;
  }
  _initListener = platform::events::Listener::bind(this, static_cast<void (Main::*)(const Event&)>(&Main::init));
  addEventListener(platform::events::Event::ADDED_TO_STAGE, _initListener);
}

void Main::init(const Event&) {
  if (hasEventListener(platform::events::Event::ADDED_TO_STAGE))
    removeEventListener(platform::events::Event::ADDED_TO_STAGE, _initListener);
  addChild(runtime::make<GameClass>());
}

const runtime::ClassInfo& Main::staticClass() {
  static const runtime::ClassInfo info("Main", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<Main>(c)
        .staticMethod("main",
                      [](const runtime::CallArgs&) {
                        main();
                        return runtime::Dynamic();
                      })
        .creatable();
  });
  return info;
}
