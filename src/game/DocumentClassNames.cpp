/*
 * Describes DocumentClass to the runtime as a child of Main, with the stage readable both as a
 * property and through its getter.
 */
#include "game/DocumentClass.h"

#include "platform/display/Stage.h"
#include "runtime/Reflect.h"

const runtime::ClassInfo& DocumentClass::staticClass() {
  static const runtime::ClassInfo info("DocumentClass", &Main::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<DocumentClass>(c)
        .accessors("stage", &DocumentClass::get_stage)
        .method(VORN_METHOD(DocumentClass, get_stage))
        .creatable(VORN_INIT(DocumentClass));
  });
  return info;
}
