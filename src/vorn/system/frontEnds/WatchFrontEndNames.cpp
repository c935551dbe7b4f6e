/*
 * Describes the watch front end to the reflection system, so that its calls can be found by name
 * even though their bodies are empty. The description is built on the first call of staticClass
 * and shared by later ones; there are no fields to list.
 */
#include "vorn/system/frontEnds/WatchFrontEnd.h"

#include "runtime/Reflect.h"

namespace vorn::system::frontEnds {

using runtime::Dynamic;

const runtime::ClassInfo& WatchFrontEnd::staticClass() {
  static const runtime::ClassInfo info("vorn.system.frontEnds.WatchFrontEnd", &Object::staticClass(),
                                       [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<WatchFrontEnd>(c)
        .method(VORN_METHOD(WatchFrontEnd, add))
        .method(VORN_METHOD(WatchFrontEnd, remove))
        .method(VORN_METHOD(WatchFrontEnd, addQuick))
        .method(VORN_METHOD(WatchFrontEnd, removeQuick))
        .method(VORN_METHOD(WatchFrontEnd, addMouse))
        .method(VORN_METHOD(WatchFrontEnd, removeMouse))
        .creatable();
  });
  return info;
}

}  // namespace vorn::system::frontEnds
