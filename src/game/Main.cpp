#include "game/Main.h"

#include <memory>

#include "game/ByName.h"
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
  // Held weakly: a Main never put on a stage must not keep itself alive.
  std::weak_ptr<Main> weak = self<Main>();
  _initListener = platform::events::Listener([weak](const Event& event) {
    if (runtime::Ref<Main> main = weak.lock()) main->init(event);
  });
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
        .staticMethod("main", game::byname::procedure(&main))
        // The handler of "addedToStage"; its event is not read.
        .method("init",
                [](Main& m, const runtime::CallArgs& a) {
                  m.init(a.obj<platform::events::Event>(0));
                  return runtime::Dynamic();
                })
        .creatable();
  });
  return info;
}
