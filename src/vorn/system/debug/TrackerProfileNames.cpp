/*
 * Exposes the profile's three fields and toString by name, under a record whose parent is Object.
 * init is not listed and no factory is set, so this record alone offers no way to build a profile.
 */
#include "vorn/system/debug/TrackerProfile.h"

#include "runtime/Reflect.h"

namespace vorn::system::debug {

const runtime::ClassInfo& TrackerProfile::staticClass() {
  static const runtime::ClassInfo info("vorn.system.debug.TrackerProfile", &Object::staticClass(),
                                       [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<TrackerProfile>(c)
        .var("objectClass", &TrackerProfile::objectClass)
        .var("variables", &TrackerProfile::variables)
        .var("extensions", &TrackerProfile::extensions)
        .method(VORN_METHOD(TrackerProfile, toString));
  });
  return info;
}

}  // namespace vorn::system::debug
