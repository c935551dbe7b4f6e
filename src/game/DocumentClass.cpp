#include "game/DocumentClass.h"

#include "platform/Lib.h"
#include "platform/display/Stage.h"
#include "runtime/Reflect.h"

runtime::Ref<platform::display::Stage> DocumentClass::get_stage() { return platform::Lib::current()->get_stage(); }

const runtime::ClassInfo& DocumentClass::staticClass() {
  static const runtime::ClassInfo info("DocumentClass", &Main::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<DocumentClass>(c)
        .accessors("stage", &DocumentClass::get_stage)
        .method("get_stage", &DocumentClass::get_stage)
        .creatable();
  });
  return info;
}
