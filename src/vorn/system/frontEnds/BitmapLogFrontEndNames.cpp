/*
 * Registers the bitmap log's operations for access by name, so that calls made through reflection
 * reach the same empty bodies as direct ones.
 */
#include "vorn/system/frontEnds/BitmapLogFrontEnd.h"

#include "platform/display/BitmapData.h"
#include "runtime/Reflect.h"

namespace vorn::system::frontEnds {

using runtime::Dynamic;

const runtime::ClassInfo& BitmapLogFrontEnd::staticClass() {
  // One static object, so the class description has a single address for the whole run.
  static const runtime::ClassInfo info("vorn.system.frontEnds.BitmapLogFrontEnd", &Object::staticClass(),
                                       [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<BitmapLogFrontEnd>(c)
        .method(VORN_METHOD(BitmapLogFrontEnd, add))
        .method(VORN_METHOD(BitmapLogFrontEnd, clear))
        .method(VORN_METHOD(BitmapLogFrontEnd, clearAt))
        .method(VORN_METHOD(BitmapLogFrontEnd, viewCache))
        .creatable();
  });
  return info;
}

}  // namespace vorn::system::frontEnds
