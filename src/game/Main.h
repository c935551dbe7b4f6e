#pragma once
// The game's root display object: once on the stage it adds the engine game
// object, which starts the engine.

#include "platform/display/Sprite.h"
#include "platform/events/Event.h"
#include "platform/events/EventDispatcher.h"

class Main : public platform::display::Sprite {
  VORN_CLASS()
 public:
  using Event = runtime::Ref<platform::events::Event>;

  // Creates a Main and adds it to the platform's root.
  static void main();

  // Construction: waits for the stage unless it is already there.
  void init();
  // The handler of "addedToStage".
  void init(const Event& event);

 private:
  platform::events::Listener _initListener;
};
