/*
 * Registers the console front end for access by name. autoPause is bound as a plain field, so a
 * write by name changes the value directly, while the methods lead to their empty bodies.
 */
#include "vorn/system/frontEnds/ConsoleFrontEnd.h"

#include "runtime/Reflect.h"

namespace vorn::system::frontEnds {

using runtime::Dynamic;

const runtime::ClassInfo& ConsoleFrontEnd::staticClass() {
  static const runtime::ClassInfo info("vorn.system.frontEnds.ConsoleFrontEnd", &Object::staticClass(),
                                       [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<ConsoleFrontEnd>(c)
        .var("autoPause", &ConsoleFrontEnd::autoPause)
        .method(VORN_METHOD(ConsoleFrontEnd, registerFunction))
        .method(VORN_METHOD(ConsoleFrontEnd, registerObject))
        .method(VORN_METHOD(ConsoleFrontEnd, addCommand))
        .creatable();
  });
  return info;
}

}  // namespace vorn::system::frontEnds
