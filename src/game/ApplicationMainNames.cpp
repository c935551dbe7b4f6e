/*
 * Makes the entry class's functions and constants readable by name, in a table built on the first
 * call to staticClass and shared afterwards.
 */
#include "game/ApplicationMain.h"

#include "game/ByName.h"
#include "runtime/Reflect.h"

const runtime::ClassInfo& ApplicationMain::staticClass() {
  using game::byname::constant;
  static const runtime::ClassInfo info("ApplicationMain", nullptr, [](runtime::ClassInfo& c) {
    // ApplicationMain has no constructor and is no runtime object, so the builder is typed on
    // Object; what it registers is static.
    runtime::ClassBuilder<runtime::Object> builder(c);
    builder.method(VORN_METHOD(ApplicationMain, main))
        .method(VORN_METHOD(ApplicationMain, onLoaded))
        .method(VORN_METHOD(ApplicationMain, windowFlags));
    constant(builder, "COMPANY", COMPANY);
    constant(builder, "FILE", FILE);
    constant(builder, "PACKAGE_NAME", PACKAGE_NAME);
    constant(builder, "VERSION", VERSION);
    constant(builder, "WIDTH", WIDTH);
    constant(builder, "HEIGHT", HEIGHT);
    constant(builder, "FRAME_RATE", FRAME_RATE);
    constant(builder, "BACKGROUND", BACKGROUND);
    constant(builder, "TITLE", TITLE);
  });
  return info;
}
