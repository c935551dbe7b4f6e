/*
 * Builds the sound's class record on the first staticClass call and hands out that same record
 * afterwards.
 */
#include "vorn/system/ASSET_assets_sounds_vorn_ogg.h"

#include "runtime/Reflect.h"

namespace vorn::system {

const runtime::ClassInfo& ASSET_assets_sounds_vorn_ogg::staticClass() {
  // Object is given as the parent here, although the C++ base is EmbeddedSound.
  static const runtime::ClassInfo info("__ASSET__assets_sounds_vorn_ogg", &Object::staticClass(),
                                       [](runtime::ClassInfo& c) {
                                         runtime::ClassBuilder<ASSET_assets_sounds_vorn_ogg>(c)
                                             .staticProp("resourceName", [] { return runtime::Dynamic(resourceName); })
                                             .creatable();
                                       });
  return info;
}

}  // namespace vorn::system
