#pragma once
// The root object the application entry falls back on when Main has no static
// "main"; this program never makes one. It reports the root's stage as its
// own, so it starts at once.

#include "game/Main.h"

class DocumentClass : public Main {
  VORN_CLASS()
 public:
  void init() { Main::init(); }

  runtime::Ref<platform::display::Stage> get_stage() override;
};
