/*
 * Puts a Main under the platform's root, then adds the engine's game object to it, at once or
 * through a one-time listener, depending on whether a stage is already there.
 */
#include "game/Main.h"

#include <memory>

#include "game/GameClass.h"
#include "platform/Lib.h"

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
  // The direct call from init() has registered no listener. After a wait, removing it keeps a
  // second adding to the stage from making a second GameClass.
  if (hasEventListener(platform::events::Event::ADDED_TO_STAGE))
    removeEventListener(platform::events::Event::ADDED_TO_STAGE, _initListener);
  addChild(runtime::make<GameClass>());
}

